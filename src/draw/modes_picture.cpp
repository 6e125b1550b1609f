#include "draw/modes_picture.h"

#include "draw/chain_picture.h"
#include "draw/frequency_words.h"
#include "draw/mode_panel.h"
#include "draw/page.h"
#include "draw/panel_layout.h"
#include "draw/warnings.h"
#include "picture/page_text.h"
#include "picture/svg_text.h"
#include "picture/text_extent.h"

namespace draw {

namespace {

// The header: the title, lines of small text, and the disks' names over
// their columns.
constexpr double header_gap = 10; // under the disks' names, above the first panel
constexpr double end_room = 4;    // under the last panel

std::vector<int> modes_drawn(const modes_choice& choice) {
    return choice.rigid_mode ? std::vector<int>{1, 2, 3} : std::vector<int>{2, 3};
}

// "J1 = 2 kg m^2, k1 = ..." with no-break spaces inside each value, so that
// a line breaks only between values.
std::string unbroken_items(const std::string& items) {
    std::string out;
    for (char ch : items)
        out += ch == ' ' && !out.ends_with(",") ? std::string("\u00a0") : std::string(1, ch);
    return out;
}

std::vector<std::string> header_lines(const report_contents& c, const modes_choice& choice) {
    std::vector<std::string> lines;
    if (choice.with_title) {
        lines.push_back(picture::fitted("Report " + choice.report_name, small_size, line_width));
        for (std::string& l :
             picture::wrapped("The chain: " + unbroken_items(shown_unit(chain_in_words(c))),
                              {small_size}, line_width))
            lines.push_back(std::move(l));
    }
    for (std::string& l : picture::wrapped(
             "Vertical axis: amplitude, disk 1 = 1; each mode on its own scale, marked at "
             "its largest and smallest component and at 0.",
             {small_size}, line_width))
        lines.push_back(std::move(l));
    return lines;
}

double warnings_room(const report_contents& c, const modes_choice& choice) {
    return choice.with_warnings ? warnings_height(c) : 0;
}

double header_height(const report_contents& c, const modes_choice& choice) {
    return title_y + row_pitch * static_cast<double>(header_lines(c, choice).size() + 1) +
           warnings_room(c, choice) + header_gap;
}

std::vector<panel_form> forms_of(const report_contents& c, const modes_choice& choice) {
    return panel_forms(c, modes_drawn(choice), choice.room - header_height(c, choice) - end_room);
}

std::string nodes_in_words(const report_shape& shape) {
    std::vector<node> found = nodes_of(shape);
    if (found.empty())
        return "no node";
    std::string out = found.size() == 1 ? "one node" : std::to_string(found.size()) + " nodes";
    for (std::size_t i = 0; i < found.size(); ++i) {
        out += i == 0 ? " " : ", ";
        out += found[i].at_disk
                   ? found[i].place
                   : found[i].place + " (between disks " + std::to_string(found[i].index) +
                         " and " + std::to_string(found[i].index + 1) + ")";
    }
    return out;
}

} // namespace

int modes_height(const report_contents& c, const modes_choice& choice) {
    double panels = 0;
    for (const panel_form& f : forms_of(c, choice))
        panels += panel_height(f);
    return static_cast<int>(header_height(c, choice) + panels + end_room);
}

std::vector<std::string> modes_body(const report_contents& c, const modes_choice& choice,
                                    double top) {
    std::vector<std::string> out;
    out.push_back(picture::title_text("Mode shapes of the chain", top));
    double y = top + title_y;
    for (const std::string& l : header_lines(c, choice)) {
        y += row_pitch;
        out.push_back(picture::small_text(page_width / 2.0, y, l, "middle", false));
    }
    if (choice.with_warnings) {
        for (std::string& w : warnings_body(c, y))
            out.push_back(std::move(w));
        y += warnings_room(c, choice);
    }
    y += row_pitch;
    for (int d = 0; d < 3; ++d)
        out.push_back(svg::text(disk_column[d], y, "disk " + std::to_string(d + 1),
                                {{"text-anchor", "middle"},
                                 {"font-size", svg::num(small_size)},
                                 {"font-weight", "bold"}}));
    const std::vector<int> modes = modes_drawn(choice);
    const std::vector<panel_form> forms = forms_of(c, choice);
    double panel_top = top + header_height(c, choice);
    for (std::size_t i = 0; i < modes.size(); ++i) {
        out.push_back(svg::line(side_margin, panel_top, page_width - side_margin, panel_top,
                                {{"stroke", panel_layout::rule_colour}}));
        panel(out, c, modes[i], panel_top, forms[i]);
        panel_top += panel_height(forms[i]);
    }
    return out;
}

std::string modes_description(const report_contents& c, const modes_choice& choice) {
    if (!c.frequencies)
        return "The report ends before its natural frequencies: it holds no mode shape.";
    std::string out;
    for (int m : modes_drawn(choice)) {
        std::string n = std::to_string(m);
        const mode_frequency& f = (*c.frequencies)[m - 1];
        if (!out.empty())
            out += " ";
        out += "Mode " + n + ": " + frequency_text(report_layout::omega, m, f.omega) + ", " +
               frequency_text(report_layout::hertz, m, f.hertz) + ";";
        std::size_t index = static_cast<std::size_t>(m - 1);
        if (index >= c.shapes.size()) {
            if (c.cut && index == c.shapes.size() && !c.cut_shape.empty()) {
                out += " the report is cut short inside its shape: disks 1 to " +
                       std::to_string(c.cut_shape.size()) + " at";
                for (std::size_t d = 0; d < c.cut_shape.size(); ++d)
                    out += (d == 0 ? " " : ", ") + c.cut_shape[d].text;
                out += ".";
            } else {
                out += " the report ends before its shape.";
            }
            continue;
        }
        const report_shape& s = c.shapes[index];
        out += " disks 1 to 3 at " + s[0].text + ", " + s[1].text + ", " + s[2].text + "; " +
               nodes_in_words(s);
        for (std::size_t d = 0; d < 3; ++d)
            if (s[d].kind != number_kind::finite)
                out += "; off the scale: disk " + std::to_string(d + 1) + ", " +
                       std::string(value_word(s[d], is_physical(c)));
        out += ".";
    }
    if (!is_physical(c))
        out += " The chain is not physical: its elastic modes describe no real motion.";
    return out;
}

} // namespace draw

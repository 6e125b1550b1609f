#include "draw/modes_picture.h"

#include "draw/chain_picture.h"
#include "draw/page.h"
#include "draw/svg_text.h"
#include "draw/text_extent.h"
#include "draw/warnings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace draw {

namespace {

const std::array<const char*, 3> colours{"#0072B2", "#D55E00", "#009E73"};
const std::array<const char*, 3> dashes{"", "9 5", "12 4 2 4"};

constexpr double title_y = 26;
constexpr double header_gap = 10;
// A panel, from its top.
constexpr double heading_y = 20;
constexpr double mark_row = 18; // the line that marks a mode of no real chain
constexpr double plot_top = 32;
constexpr double plot_h = 80;
constexpr double axis_x = 100;
constexpr double tick_len = 4;
constexpr double tick_label_gap = 4;
constexpr double tick_label_pitch = 15;
constexpr double zero_line_end = 580;
constexpr double guide_overhang = 5;
// Under the plot: the node marks, two rows of node places, the printed
// components, and a row of words for components off the scale.
constexpr double node_mark_top = 10;
constexpr double node_mark_h = 7;
constexpr std::array<double, 2> node_rows{33, 50};
constexpr double node_label_gap = 12;
constexpr double value_row = 70;
constexpr double word_row = 87;
constexpr double panel_end = 78; // below the plot, without the row of words
constexpr double word_row_h = 17;

bool has_off_scale(const report_contents& c) {
    for (const report_shape& s : c.shapes)
        for (const report_value& v : s)
            if (v.kind != number_kind::finite)
                return true;
    return c.cut && !c.cut_shape.empty();
}

std::vector<int> modes_drawn(modes_choice choice) {
    return choice.rigid_mode ? std::vector<int>{1, 2, 3} : std::vector<int>{2, 3};
}

double panel_plot_top(const report_contents& c) {
    return plot_top + (is_physical(c) ? 0 : mark_row);
}

double panel_height(const report_contents& c) {
    return panel_plot_top(c) + plot_h + panel_end + (has_off_scale(c) ? word_row_h : 0);
}

// "J1 = 2 kg m^2, k1 = ..." with no-break spaces inside each value, so that
// a line breaks only between values.
std::string unbroken_items(const std::string& items) {
    std::string out;
    for (char ch : items)
        out += ch == ' ' && !out.ends_with(",") ? std::string("\u00a0") : std::string(1, ch);
    return out;
}

std::vector<std::string> header_lines(const report_contents& c, modes_choice choice) {
    std::vector<std::string> lines;
    double width = page_width - 2 * side_margin;
    if (choice.with_title) {
        lines.push_back(fitted("Report " + choice.report_name, small_size, width));
        for (std::string& l : wrapped("The chain: " + unbroken_items(shown_unit(chain_in_words(c))),
                                      {small_size}, width))
            lines.push_back(std::move(l));
    }
    for (std::string& l :
         wrapped("Vertical axis: amplitude, disk 1 = 1; each mode on its own scale, marked at "
                 "its largest and smallest component and at 0.",
                 {small_size}, width))
        lines.push_back(std::move(l));
    return lines;
}

double header_height(const report_contents& c, modes_choice choice) {
    return title_y + row_pitch * static_cast<double>(header_lines(c, choice).size() + 1) +
           header_gap;
}

// Mode 1 a circle, mode 2 a square, mode 3 a triangle.
std::string marker(int mode, double x, double y) {
    const char* colour = colours[mode - 1];
    svg::attributes paint{{"fill", colour}, {"stroke", colour}, {"stroke-width", "1.5"}};
    svg::attributes a;
    if (mode == 1) {
        a = {{"cx", svg::num(x)}, {"cy", svg::num(y)}, {"r", "5"}};
    } else if (mode == 2) {
        a = {{"x", svg::num(x - 4.5)}, {"y", svg::num(y - 4.5)}, {"width", "9"}, {"height", "9"}};
    } else {
        a = {{"points", svg::num(x) + "," + svg::num(y - 6.5) + " " + svg::num(x + 6) + "," +
                            svg::num(y + 4) + " " + svg::num(x - 6) + "," + svg::num(y + 4)}};
    }
    a.insert(a.end(), paint.begin(), paint.end());
    return svg::element(mode == 1 ? "circle" : mode == 2 ? "rect" : "polygon", a);
}

std::string line(int mode, const std::vector<std::pair<double, double>>& points) {
    svg::attributes a{{"stroke", colours[mode - 1]}, {"stroke-width", "2"}};
    if (*dashes[mode - 1] != '\0')
        a.push_back({"stroke-dasharray", dashes[mode - 1]});
    return svg::polyline(points, a);
}

std::string small(double x, double y, const std::string& words, const char* anchor,
                  bool italic = true, const char* colour = nullptr) {
    svg::attributes a{{"text-anchor", anchor}, {"font-size", svg::num(small_size)}};
    if (italic)
        a.push_back({"font-style", "italic"});
    if (colour != nullptr)
        a.push_back({"fill", colour});
    return svg::text(x, y, words, a);
}

void heading(std::vector<std::string>& out, const report_contents& c, int mode, double y) {
    out.push_back(line(mode, {{side_margin + 4, y - 5}, {side_margin + 44, y - 5}}));
    out.push_back(marker(mode, side_margin + 24, y - 5));
    std::string n = std::to_string(mode);
    svg::pieces words{{"Mode " + n, {{"font-weight", "bold"}}}};
    if (c.frequencies) {
        const mode_frequency& f = (*c.frequencies)[mode - 1];
        words.push_back({":  omega" + n + " = " + f.omega.text + " rad/sec,  f" + n + " = " +
                             f.hertz.text + " Hz ",
                         {}});
        bool physical = is_physical(c);
        std::string_view word = value_word(f.omega, physical);
        if (word.empty())
            word = value_word(f.hertz, physical);
        if (!word.empty())
            words.push_back({"(" + std::string(word) + ")",
                             {{"font-style", "italic"}, {"fill", warning_colour}}});
    }
    out.push_back(svg::text(side_margin + 54, y, words));
}

// The y of each finite value: the largest at the top of the plot, the
// smallest at its bottom, zero always inside.
struct scale {
    double top;
    double hi = 1, lo = 0, largest = 1;
    double y(double scaled) const { return top + (hi - scaled) / (hi - lo) * plot_h; }
    double y(const report_value& v) const { return y(approximate(v) / largest); }
};

scale scale_of(const report_shape& shape, double top) {
    scale s{top};
    double largest = 0;
    for (const report_value& v : shape)
        if (v.kind == number_kind::finite)
            largest = std::max(largest, std::fabs(approximate(v)));
    if (largest == 0)
        return s; // zeros only: they lie on the zero line at the bottom
    s.largest = largest;
    s.hi = 0;
    for (const report_value& v : shape)
        if (v.kind == number_kind::finite) {
            // Divided first, so that values near a double's limits stay finite.
            double scaled = approximate(v) / largest;
            s.hi = std::max(s.hi, scaled);
            s.lo = std::min(s.lo, scaled);
        }
    return s;
}

// The axis: ticks at the largest and the smallest component and at 0, their
// labels moved apart where they would meet, within the plot's reach.
void axis(std::vector<std::string>& out, const report_shape& shape, const scale& s, double zero_y) {
    out.push_back(svg::element("line", {{"x1", svg::num(axis_x)},
                                        {"y1", svg::num(s.top - guide_overhang)},
                                        {"x2", svg::num(axis_x)},
                                        {"y2", svg::num(s.top + plot_h + guide_overhang)},
                                        {"stroke", "black"}}));
    struct tick {
        double y;
        double value; // scaled: it orders ticks that round to one place
        std::string text;
    };
    std::vector<tick> ticks{{zero_y, 0, "0"}};
    const report_value* most = nullptr;
    const report_value* least = nullptr;
    for (const report_value& v : shape) {
        if (v.kind != number_kind::finite)
            continue;
        if (most == nullptr || approximate(v) > approximate(*most))
            most = &v;
        if (least == nullptr || approximate(v) < approximate(*least))
            least = &v;
    }
    for (const report_value* v : {most, least})
        if (v != nullptr && sign_of(*v) != 0 &&
            std::none_of(ticks.begin(), ticks.end(),
                         [&](const tick& t) { return t.text == v->text; }))
            ticks.push_back({s.y(*v), approximate(*v) / s.largest, v->text});
    std::sort(ticks.begin(), ticks.end(), [](const tick& a, const tick& b) {
        return a.y < b.y || (a.y == b.y && a.value > b.value);
    });
    std::vector<double> at;
    for (const tick& t : ticks) {
        out.push_back(svg::element("line", {{"x1", svg::num(axis_x - tick_len)},
                                            {"y1", svg::num(t.y)},
                                            {"x2", svg::num(axis_x)},
                                            {"y2", svg::num(t.y)},
                                            {"stroke", "black"}}));
        at.push_back(at.empty() ? t.y : std::max(t.y, at.back() + tick_label_pitch));
    }
    // Pushed down apart, then back up from the lowest place they may take.
    double lowest = s.top + plot_h + guide_overhang;
    for (std::size_t i = at.size(); i-- > 0;)
        at[i] = std::min(at[i], i + 1 < at.size() ? at[i + 1] - tick_label_pitch : lowest);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        out.push_back(
            small(axis_x - tick_len - tick_label_gap, at[i] + 4.5, ticks[i].text, "end", false));
}

// A node: a mark under the plot, a dotted line up to the zero line, and its
// place in words in the first row where it meets no other.
void nodes(std::vector<std::string>& out, const std::vector<node>& found, double zero_y,
           double bottom) {
    std::array<double, 2> row_end{-1e9, -1e9};
    for (const node& n : found) {
        double x = disk_column[0] +
                   static_cast<double>(n.at) / static_cast<double>(steps_per_shaft) * column_step;
        out.push_back(svg::element("line", {{"x1", svg::num(x)},
                                            {"y1", svg::num(zero_y)},
                                            {"x2", svg::num(x)},
                                            {"y2", svg::num(bottom + node_mark_top)},
                                            {"stroke", "black"},
                                            {"stroke-width", "0.8"},
                                            {"stroke-dasharray", "2 2"}}));
        out.push_back(svg::element(
            "polygon",
            {{"points",
              svg::num(x) + "," + svg::num(bottom + node_mark_top) + " " + svg::num(x + 4.5) + "," +
                  svg::num(bottom + node_mark_top + node_mark_h) + " " + svg::num(x - 4.5) + "," +
                  svg::num(bottom + node_mark_top + node_mark_h)},
             {"fill", "black"}}));
        std::string words = "node " + n.place;
        double w = text_width(words, {small_size});
        double left = std::clamp(x - w / 2, side_margin, page_width - side_margin - w);
        std::size_t row = left >= row_end[0] ? 0 : 1;
        row_end[row] = left + w + node_label_gap;
        out.push_back(small(left + w / 2, bottom + node_rows[row], words, "middle"));
    }
}

// Words in the first node row when a shape has no node.
std::string without_nodes(const report_shape& shape) {
    int finite = 0;
    bool zeros = true, rigid = true;
    for (const report_value& v : shape) {
        if (v.kind != number_kind::finite)
            continue;
        ++finite;
        zeros = zeros && sign_of(v) == 0;
        rigid = rigid && v.mantissa == shape[0].mantissa && v.exponent == shape[0].exponent;
    }
    if (finite == 0)
        return "no component is a finite number";
    if (finite < 3)
        return "";
    if (zeros)
        return "every component is 0";
    return rigid ? "no node: the chain turns as one body" : "no node";
}

void values_row(std::vector<std::string>& out, const std::vector<report_value>& values,
                bool physical, double bottom, bool off_scale_row) {
    bool off = false;
    for (std::size_t d = 0; d < 3; ++d) {
        double x = disk_column[d];
        if (d >= values.size()) {
            out.push_back(small(x, bottom + value_row, "cut off", "middle", true, warning_colour));
            off = true;
            continue;
        }
        const report_value& v = values[d];
        out.push_back(svg::text(x, bottom + value_row, v.text,
                                {{"text-anchor", "middle"},
                                 {"font-size", svg::num(small_size)},
                                 {"font-weight", "bold"}}));
        if (v.kind != number_kind::finite) {
            off = true;
            out.push_back(small(x, bottom + word_row, std::string(value_word(v, physical)),
                                "middle", true, warning_colour));
        }
    }
    if (off && off_scale_row) {
        out.push_back(small(side_margin, bottom + value_row, "off the", "start"));
        out.push_back(small(side_margin, bottom + word_row, "scale:", "start"));
    }
}

void no_shape(std::vector<std::string>& out, const report_contents& c, double plot) {
    bool cut = c.cut;
    out.push_back(small(page_width / 2.0, plot + plot_h / 2 - 8,
                        c.frequencies ? "The report ends before this mode shape:"
                                      : "The report ends before its natural frequencies:",
                        "middle"));
    out.push_back(small(page_width / 2.0, plot + plot_h / 2 + 10,
                        cut ? "no shape to draw (the report is cut short)"
                            : "no shape to draw (the run stopped at a zero pivot)",
                        "middle"));
}

// The panel of `mode` from `top` down.
void panel(std::vector<std::string>& out, const report_contents& c, int mode, double top) {
    heading(out, c, mode, top + heading_y);
    bool physical = is_physical(c);
    if (!physical && mode > 1)
        out.push_back(small(side_margin + 54, top + heading_y + mark_row,
                            "An elastic mode of a chain that is not physical: no real motion",
                            "start", true, warning_colour));
    double plot = top + panel_plot_top(c);
    double bottom = plot + plot_h;
    std::size_t index = static_cast<std::size_t>(mode - 1);
    bool whole = c.frequencies && index < c.shapes.size();
    bool partial = c.frequencies && index == c.shapes.size() && c.cut && !c.cut_shape.empty();
    if (!whole && !partial) {
        no_shape(out, c, plot);
        return;
    }
    for (double x : disk_column)
        out.push_back(svg::element("line", {{"x1", svg::num(x)},
                                            {"y1", svg::num(plot - guide_overhang)},
                                            {"x2", svg::num(x)},
                                            {"y2", svg::num(bottom + guide_overhang)},
                                            {"stroke", "#9a9a9a"},
                                            {"stroke-dasharray", "2 3"}}));
    report_shape shape;
    std::vector<report_value> values;
    if (whole) {
        shape = c.shapes[index];
        values.assign(shape.begin(), shape.end());
    } else {
        values = c.cut_shape;
        for (std::size_t d = 0; d < 3; ++d)
            shape[d] = d < values.size() ? values[d] : report_value{"", number_kind::not_a_number};
    }
    scale s = scale_of(shape, plot);
    double zero_y = s.y(0.0);
    out.push_back(svg::element("line", {{"x1", svg::num(axis_x)},
                                        {"y1", svg::num(zero_y)},
                                        {"x2", svg::num(zero_line_end)},
                                        {"y2", svg::num(zero_y)},
                                        {"stroke", "black"}}));
    axis(out, shape, s, zero_y);
    // The lines between neighbouring finite components, then the markers.
    std::vector<std::pair<double, double>> run;
    for (int d = 0; d < 3; ++d) {
        if (shape[d].kind == number_kind::finite)
            run.push_back({disk_column[d], s.y(shape[d])});
        if (shape[d].kind != number_kind::finite || d == 2) {
            if (run.size() > 1)
                out.push_back(line(mode, run));
            run.clear();
        }
    }
    for (int d = 0; d < 3; ++d)
        if (shape[d].kind == number_kind::finite)
            out.push_back(marker(mode, disk_column[d], s.y(shape[d])));
    std::vector<node> found = nodes_of(shape);
    nodes(out, found, zero_y, bottom);
    if (found.empty() && whole) {
        std::string words = without_nodes(shape);
        if (!words.empty())
            out.push_back(small(disk_column[1], bottom + node_rows[0], words, "middle"));
    }
    values_row(out, values, physical, bottom, has_off_scale(c));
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

int modes_height(const report_contents& c, modes_choice choice) {
    return static_cast<int>(header_height(c, choice) +
                            static_cast<double>(modes_drawn(choice).size()) * panel_height(c) + 4);
}

std::vector<std::string> modes_body(const report_contents& c, modes_choice choice, double top) {
    std::vector<std::string> out;
    out.push_back(svg::text(
        page_width / 2.0, top + title_y, "Mode shapes of the chain",
        {{"text-anchor", "middle"}, {"font-size", svg::num(title_size)}, {"font-weight", "bold"}}));
    double y = top + title_y;
    for (const std::string& l : header_lines(c, choice)) {
        y += row_pitch;
        out.push_back(small(page_width / 2.0, y, l, "middle", false));
    }
    y += row_pitch;
    for (int d = 0; d < 3; ++d)
        out.push_back(svg::text(disk_column[d], y, "disk " + std::to_string(d + 1),
                                {{"text-anchor", "middle"},
                                 {"font-size", svg::num(small_size)},
                                 {"font-weight", "bold"}}));
    double h = panel_height(c);
    double panel_top = top + header_height(c, choice);
    for (int m : modes_drawn(choice)) {
        out.push_back(svg::element("line", {{"x1", svg::num(side_margin)},
                                            {"y1", svg::num(panel_top)},
                                            {"x2", svg::num(page_width - side_margin)},
                                            {"y2", svg::num(panel_top)},
                                            {"stroke", "#9a9a9a"}}));
        panel(out, c, m, panel_top);
        panel_top += h;
    }
    return out;
}

std::string modes_description(const report_contents& c, modes_choice choice) {
    if (!c.frequencies)
        return "The report ends before its natural frequencies: it holds no mode shape.";
    std::string out;
    for (int m : modes_drawn(choice)) {
        std::string n = std::to_string(m);
        const mode_frequency& f = (*c.frequencies)[m - 1];
        if (!out.empty())
            out += " ";
        out += "Mode " + n + ": omega" + n + " = " + f.omega.text + " rad/sec, f" + n + " = " +
               f.hertz.text + " Hz;";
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

#include "draw/chain_picture.h"

#include "draw/page.h"
#include "draw/warnings.h"
#include "picture/page_text.h"
#include "picture/palette.h"
#include "picture/svg_text.h"
#include "picture/text_extent.h"

#include <array>

namespace draw {

namespace {

using picture::warning_colour;

constexpr double name_y = 46;
constexpr double shaft_name_y = 74;
constexpr double shaft_value_y = 92;
constexpr double axis_y = 142;
constexpr double disk_w = 28;
constexpr double disk_h = 80;
constexpr double shaft_h = 12;
constexpr double disk_name_y = 206;
constexpr double disk_value_y = 224;
constexpr double order_y = 248;
constexpr double order_r = 10;
constexpr double note_y = 276;
// The centre line stops short of the words "free end" beside the outer disks.
constexpr double axis_overhang = 10;
constexpr double free_end_gap = 20;
// "free" over "end", about the centre line.
constexpr double free_y = -4;
constexpr double end_y = 14;
// The warnings under the chain: indented on both sides, with a gap above
// and room under the last line.
constexpr double warnings_indent = 4;
constexpr double warnings_top_gap = 8;
constexpr double warnings_end_room = 6;

std::string disk(double x, double top) {
    return svg::element("rect", {{"x", svg::num(x - disk_w / 2)},
                                 {"y", svg::num(top + axis_y - disk_h / 2)},
                                 {"width", svg::num(disk_w)},
                                 {"height", svg::num(disk_h)},
                                 {"rx", "3"},
                                 {"fill", "#d9d9d9"},
                                 {"stroke", "black"},
                                 {"stroke-width", "1.5"}});
}

std::string shaft(double x0, double x1, double top) {
    return svg::element("rect", {{"x", svg::num(x0)},
                                 {"y", svg::num(top + axis_y - shaft_h / 2)},
                                 {"width", svg::num(x1 - x0)},
                                 {"height", svg::num(shaft_h)},
                                 {"fill", "white"},
                                 {"stroke", "black"},
                                 {"stroke-width", "1.5"}});
}

// Name and symbol over the value with its unit, and the circled place in
// the dialogue's order. Disks have theirs below the disk, shafts above the
// shaft, so that neighbouring values stand a whole column apart.
void labels(std::vector<std::string>& out, int order, double x, double top, bool is_disk,
            const std::string& name, const std::string& symbol, const report_value& v,
            const std::string& unit) {
    double name_y = is_disk ? disk_name_y : shaft_name_y;
    double value_y = is_disk ? disk_value_y : shaft_value_y;
    out.push_back(svg::text(x, top + name_y,
                            svg::pieces{{name, {{"font-weight", "bold"}}},
                                        {": ", {}},
                                        {symbol, {{"font-style", "italic"}}}},
                            {{"text-anchor", "middle"}}));
    bool wrong = v.kind != number_kind::finite || sign_of(v) <= 0;
    svg::attributes a{{"text-anchor", "middle"}};
    if (wrong)
        a.push_back({"fill", warning_colour});
    out.push_back(svg::text(x, top + value_y, v.text + " " + shown_unit(unit), a));
    out.push_back(svg::element("circle", {{"cx", svg::num(x)},
                                          {"cy", svg::num(top + order_y)},
                                          {"r", svg::num(order_r)},
                                          {"fill", "white"},
                                          {"stroke", "black"}}));
    out.push_back(svg::text(x, top + order_y + small_centre_drop, std::to_string(order),
                            {{"text-anchor", "middle"}, {"font-size", svg::num(small_size)}}));
}

std::vector<std::string> warning_lines(const report_contents& c, bool results_drawn) {
    std::vector<std::string> lines;
    for (const std::string& w : warnings_of(c, results_drawn))
        for (std::string& line :
             picture::wrapped(w, {small_size}, line_width - 2 * warnings_indent))
            lines.push_back(std::move(line));
    return lines;
}

} // namespace

std::string shown_unit(const std::string& unit) {
    std::string out = unit;
    for (std::size_t at; (at = out.find("^2")) != std::string::npos;)
        out.replace(at, 2, "\u00b2");
    return out;
}

std::vector<std::string> chain_body(const report_contents& c, const std::string& report_name,
                                    double top) {
    std::vector<std::string> out;
    out.push_back(picture::title_text("Three disks joined by two shafts, both ends free", top));
    out.push_back(svg::text(page_width / 2.0, top + name_y,
                            picture::fitted("Report " + report_name, small_size, line_width),
                            {{"text-anchor", "middle"}, {"font-size", svg::num(small_size)}}));
    double left = disk_column[0] - disk_w / 2;
    double right = disk_column[2] + disk_w / 2;
    // The axis of rotation, as a centre line.
    out.push_back(svg::line(
        left - axis_overhang, top + axis_y, right + axis_overhang, top + axis_y,
        {{"stroke", "black"}, {"stroke-width", "0.8"}, {"stroke-dasharray", "14 4 3 4"}}));
    out.push_back(shaft(disk_column[0] + disk_w / 2, disk_column[1] - disk_w / 2, top));
    out.push_back(shaft(disk_column[1] + disk_w / 2, disk_column[2] - disk_w / 2, top));
    for (double x : disk_column)
        out.push_back(disk(x, top));
    for (auto [x, anchor] :
         {std::pair{left - free_end_gap, "end"}, std::pair{right + free_end_gap, "start"}}) {
        svg::attributes a{{"text-anchor", anchor}, {"font-style", "italic"}};
        out.push_back(svg::text(x, top + axis_y + free_y, "free", a));
        out.push_back(svg::text(x, top + axis_y + end_y, "end", a));
    }
    for (int i = 0; i < 5; ++i) {
        int n = i / 2 + 1;
        if (i % 2 == 0)
            labels(out, i + 1, disk_column[n - 1], top, true, "disk " + std::to_string(n),
                   "J" + std::to_string(n), c.inertia[n - 1], c.inertia_unit);
        else
            labels(out, i + 1, (disk_column[n - 1] + disk_column[n]) / 2, top, false,
                   "shaft " + std::to_string(n), "k" + std::to_string(n), c.stiffness[n - 1],
                   c.stiffness_unit);
    }
    out.push_back(svg::text(page_width / 2.0, top + note_y,
                            "Circled: the order in which the tool asks for the values.",
                            {{"text-anchor", "middle"}, {"font-size", svg::num(small_size)}}));
    return out;
}

int warnings_height(const report_contents& c, bool results_drawn) {
    std::size_t n = warning_lines(c, results_drawn).size();
    return n == 0 ? 0
                  : static_cast<int>(warnings_top_gap + row_pitch * static_cast<double>(n) +
                                     warnings_end_room);
}

std::vector<std::string> warnings_body(const report_contents& c, double top, bool results_drawn) {
    std::vector<std::string> out;
    double y = top + warnings_top_gap;
    for (const std::string& line : warning_lines(c, results_drawn)) {
        y += row_pitch;
        out.push_back(svg::text(side_margin + warnings_indent, y, line,
                                {{"font-size", svg::num(small_size)}, {"fill", warning_colour}}));
    }
    return out;
}

std::string chain_in_words(const report_contents& c) {
    return "J1 = " + c.inertia[0].text + " " + c.inertia_unit + ", k1 = " + c.stiffness[0].text +
           " " + c.stiffness_unit + ", J2 = " + c.inertia[1].text + " " + c.inertia_unit +
           ", k2 = " + c.stiffness[1].text + " " + c.stiffness_unit +
           ", J3 = " + c.inertia[2].text + " " + c.inertia_unit;
}

std::string chain_description(const report_contents& c, bool results_drawn) {
    std::string out =
        "Three disks on one axis, joined by two shafts, with nothing holding either end. In "
        "the order the tool asks for them: inertia J1 of disk 1 (" +
        c.inertia[0].text + " " + c.inertia_unit + "), stiffness k1 of shaft 1 (" +
        c.stiffness[0].text + " " + c.stiffness_unit + "), inertia J2 of disk 2 (" +
        c.inertia[1].text + " " + c.inertia_unit + "), stiffness k2 of shaft 2 (" +
        c.stiffness[1].text + " " + c.stiffness_unit + "), inertia J3 of disk 3 (" +
        c.inertia[2].text + " " + c.inertia_unit + ").";
    for (const std::string& w : warnings_of(c, results_drawn))
        out += " " + w + ".";
    return out;
}

} // namespace draw

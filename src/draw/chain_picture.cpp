#include "draw/chain_picture.h"

#include "draw/svg_text.h"

#include <array>

namespace draw {

namespace {

constexpr double axis_y = 165;
constexpr std::array<double, 3> disk_x{160, 360, 560};
constexpr double disk_w = 28;
constexpr double disk_h = 130;
constexpr double shaft_h = 14;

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

const svg::attributes middle{{"text-anchor", "middle"}};

// Name, symbol, value and unit, the word for a value that is not finite,
// and the circled place in the dialogue's order. Disks have theirs below
// the disk, shafts above the shaft, so that long values do not meet.
void labels(std::vector<std::string>& out, int order, double x, double top, bool is_disk,
            const std::string& name, const std::string& symbol, const printed_value& v,
            const std::string& unit) {
    double name_y = is_disk ? 78 : 106;
    double symbol_y = is_disk ? 262 : 125;
    double value_y = symbol_y + 17;
    out.push_back(
        svg::text(x, top + name_y, name, {{"text-anchor", "middle"}, {"font-weight", "bold"}}));
    out.push_back(
        svg::text(x, top + symbol_y, symbol,
                  {{"text-anchor", "middle"}, {"font-style", "italic"}, {"font-size", "16"}}));
    out.push_back(svg::text(x, top + value_y, v.text + " " + shown_unit(unit),
                            {{"text-anchor", "middle"}, {"font-size", "12"}}));
    // A value as read is never a NaN: -1.#IO there is minus infinity.
    std::string word(v.kind == value_kind::infinite_or_nan ? "minus infinite" : meaning(v));
    if (!word.empty())
        out.push_back(
            svg::text(x, top + value_y + (is_disk ? 14 : -54), "(" + word + ")",
                      {{"text-anchor", "middle"}, {"font-size", "11"}, {"font-style", "italic"}}));
    out.push_back(svg::element("circle", {{"cx", svg::num(x)},
                                          {"cy", svg::num(top + 316)},
                                          {"r", "10"},
                                          {"fill", "white"},
                                          {"stroke", "black"}}));
    out.push_back(svg::text(x, top + 321, std::to_string(order),
                            {{"text-anchor", "middle"}, {"font-size", "13"}}));
}

} // namespace

std::string shown_unit(const std::string& unit) {
    std::string out = unit;
    for (std::size_t at; (at = out.find("^2")) != std::string::npos;)
        out.replace(at, 2, "\u00b2");
    return out;
}

std::vector<std::string> chain_body(const report_contents& c, double top) {
    std::vector<std::string> out;
    out.push_back(
        svg::text(chain_width / 2.0, top + 34, "Three disks joined by two shafts, both ends free",
                  {{"text-anchor", "middle"}, {"font-size", "17"}, {"font-weight", "bold"}}));
    // The axis of rotation, as a centre line.
    out.push_back(svg::element("line", {{"x1", "100"},
                                        {"y1", svg::num(top + axis_y)},
                                        {"x2", "620"},
                                        {"y2", svg::num(top + axis_y)},
                                        {"stroke", "black"},
                                        {"stroke-width", "0.8"},
                                        {"stroke-dasharray", "14 4 3 4"}}));
    out.push_back(shaft(disk_x[0] + disk_w / 2, disk_x[1] - disk_w / 2, top));
    out.push_back(shaft(disk_x[1] + disk_w / 2, disk_x[2] - disk_w / 2, top));
    for (double x : disk_x)
        out.push_back(disk(x, top));
    for (auto [x, anchor] : {std::pair{disk_x[0] - disk_w / 2 - 48, "end"},
                             std::pair{disk_x[2] + disk_w / 2 + 48, "start"}}) {
        svg::attributes a{{"text-anchor", anchor}, {"font-style", "italic"}};
        out.push_back(svg::text(x, top + axis_y - 4, "free", a));
        out.push_back(svg::text(x, top + axis_y + 14, "end", a));
    }
    for (int i = 0; i < 5; ++i) {
        bool is_disk = i % 2 == 0;
        int n = i / 2 + 1;
        double x = disk_x[0] + 100.0 * i;
        if (is_disk)
            labels(out, i + 1, x, top, true, "disk " + std::to_string(n), "J" + std::to_string(n),
                   c.inertia[n - 1], c.inertia_unit);
        else
            labels(out, i + 1, x, top, false, "shaft " + std::to_string(n), "k" + std::to_string(n),
                   c.stiffness[n - 1], c.stiffness_unit);
    }
    out.push_back(svg::text(chain_width / 2.0, top + 347,
                            "Circled: the order in which the tool asks for the values.",
                            {{"text-anchor", "middle"}, {"font-size", "13"}}));
    return out;
}

std::string chain_in_words(const report_contents& c) {
    return "J1 = " + c.inertia[0].text + " " + c.inertia_unit + ", k1 = " + c.stiffness[0].text +
           " " + c.stiffness_unit + ", J2 = " + c.inertia[1].text + " " + c.inertia_unit +
           ", k2 = " + c.stiffness[1].text + " " + c.stiffness_unit +
           ", J3 = " + c.inertia[2].text + " " + c.inertia_unit;
}

std::string chain_description(const report_contents& c) {
    return "Three disks on one axis, joined by two shafts, with nothing holding either end. In "
           "the order the tool asks for them: inertia J1 of disk 1 (" +
           c.inertia[0].text + " " + c.inertia_unit + "), stiffness k1 of shaft 1 (" +
           c.stiffness[0].text + " " + c.stiffness_unit + "), inertia J2 of disk 2 (" +
           c.inertia[1].text + " " + c.inertia_unit + "), stiffness k2 of shaft 2 (" +
           c.stiffness[1].text + " " + c.stiffness_unit + "), inertia J3 of disk 3 (" +
           c.inertia[2].text + " " + c.inertia_unit + ").";
}

} // namespace draw

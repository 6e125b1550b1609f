#include "draw/modes_picture.h"

#include "draw/chain_picture.h"
#include "draw/svg_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace draw {

namespace {

constexpr double heading_h = 86;
constexpr double panel_h = 215;
constexpr double band_h = 52; // the row off the scale, when a report needs it
constexpr std::array<double, 3> disk_x{190, 390, 590};
constexpr double plot_top = 48;
constexpr double plot_h = 112;
const std::array<const char*, 3> colours{"#0072B2", "#D55E00", "#009E73"};
const std::array<const char*, 3> dashes{"", "9 5", "12 4 2 4"};

bool has_off_scale(const report_contents& c) {
    for (const mode_shape& s : c.shapes)
        for (const printed_value& v : s)
            if (v.kind != value_kind::finite)
                return true;
    return false;
}

double panel_height(const report_contents& c) {
    return panel_h + (has_off_scale(c) ? band_h : 0);
}

// Mode 1 a circle, mode 2 a square, mode 3 a triangle; filled on the scale,
// open off it.
std::string marker(int mode, double x, double y, bool filled) {
    const char* colour = colours[mode - 1];
    svg::attributes paint{
        {"fill", filled ? colour : "white"}, {"stroke", colour}, {"stroke-width", "1.5"}};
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

void heading(std::vector<std::string>& out, const report_contents& c, int mode, double y) {
    out.push_back(line(mode, {{30, y - 5}, {78, y - 5}}));
    out.push_back(marker(mode, 54, y - 5, true));
    std::string n = std::to_string(mode);
    svg::pieces words{{"Mode " + n, {{"font-weight", "bold"}}}};
    if (c.frequencies) {
        const mode_frequency& f = (*c.frequencies)[mode - 1];
        words.push_back({":  omega" + n + " = " + f.omega.text + " rad/sec,", {}});
        words.push_back({"  f" + n + " = " + f.hertz.text + " Hz", {}});
        // Printed as they are, with a word: 1.#IO and its kin are no number.
        if (f.omega.kind != value_kind::finite || f.hertz.kind != value_kind::finite) {
            words.back().first += " ";
            words.push_back({"(not finite)", {{"font-size", "12"}, {"font-style", "italic"}}});
        }
    }
    out.push_back(svg::text(92, y, words, {{"font-size", "15"}}));
}

std::string italic(double x, double y, const std::string& words, const char* anchor = "middle") {
    return svg::text(x, y, words,
                     {{"text-anchor", anchor}, {"font-size", "12"}, {"font-style", "italic"}});
}

// The y of each finite value: the largest at the top of the plot, the
// smallest at its bottom, zero always inside.
struct scale {
    double top;
    double hi = 1, lo = 0, largest = 1;
    double y(const printed_value& v) const {
        return top + (hi - approximate(v) / largest) / (hi - lo) * plot_h;
    }
};

scale scale_of(const mode_shape& shape, double top) {
    scale s{top};
    double largest = 0;
    for (const printed_value& v : shape)
        if (v.kind == value_kind::finite)
            largest = std::max(largest, std::fabs(approximate(v)));
    if (largest == 0)
        return s; // zeros only: they lie on the zero line at the bottom
    s.largest = largest;
    s.hi = 0;
    for (const printed_value& v : shape)
        if (v.kind == value_kind::finite) {
            // Divided first, so that values near a double's limits stay finite.
            double scaled = approximate(v) / largest;
            s.hi = std::max(s.hi, scaled);
            s.lo = std::min(s.lo, scaled);
        }
    return s;
}

// True when a finite component's marker or label near the zero line takes
// some of x0 to x1 just above it.
bool taken_near(const mode_shape& shape, const std::vector<std::optional<double>>& ys,
                double zero_y, double x0, double x1) {
    for (int d = 0; d < 3; ++d) {
        if (!ys[d] || *ys[d] < zero_y - 16 || *ys[d] > zero_y + 8)
            continue;
        // Bold 13-pixel digits are about 8 pixels wide; a little room after.
        double start = disk_x[d] - 7;
        double end = disk_x[d] + 9 + 8.5 * static_cast<double>(shape[d].text.size()) + 6;
        if (start < x1 && x0 < end)
            return true;
    }
    return false;
}

// The panel of `mode` from `top` down to `bottom`, whose last rows hold the
// components off the scale.
void panel(std::vector<std::string>& out, const report_contents& c, int mode, double top,
           double bottom) {
    heading(out, c, mode, top + 24);
    double plot = top + plot_top;
    for (int d = 0; d < 3; ++d) {
        out.push_back(svg::element("line", {{"x1", svg::num(disk_x[d])},
                                            {"y1", svg::num(plot - 6)},
                                            {"x2", svg::num(disk_x[d])},
                                            {"y2", svg::num(plot + plot_h + 6)},
                                            {"stroke", "#9a9a9a"},
                                            {"stroke-dasharray", "2 3"}}));
        out.push_back(svg::text(disk_x[d], plot + plot_h + 38, "disk " + std::to_string(d + 1),
                                {{"text-anchor", "middle"}, {"font-size", "12"}}));
    }
    double middle_x = (disk_x[1] + disk_x[2]) / 2;
    if (!c.frequencies || static_cast<std::size_t>(mode) > c.shapes.size()) {
        bool cut = !c.frequencies;
        out.push_back(italic(modes_width / 2.0, plot + plot_h / 2 - 8,
                             cut ? "The report ends before its natural frequencies:"
                                 : "The report ends before this mode shape:"));
        out.push_back(italic(modes_width / 2.0, plot + plot_h / 2 + 10,
                             cut ? "no shape to draw (the file was cut short)"
                                 : "no shape to draw (a run stopped at a zero pivot ends so)"));
        return;
    }
    const mode_shape& shape = c.shapes[mode - 1];
    scale s = scale_of(shape, plot);
    double zero_y = s.top + s.hi / (s.hi - s.lo) * plot_h;
    out.push_back(svg::element("line", {{"x1", "120"},
                                        {"y1", svg::num(zero_y)},
                                        {"x2", "640"},
                                        {"y2", svg::num(zero_y)},
                                        {"stroke", "black"},
                                        {"stroke-width", "1"}}));
    out.push_back(svg::text(112, zero_y + 4.5, "0", {{"text-anchor", "end"}, {"font-size", "12"}}));

    // The lines between neighbouring finite components, then the markers.
    std::vector<std::pair<double, double>> run;
    std::vector<std::optional<double>> ys;
    for (int d = 0; d < 3; ++d) {
        if (shape[d].kind == value_kind::finite) {
            ys.push_back(s.y(shape[d]));
            run.push_back({disk_x[d], *ys.back()});
        } else {
            ys.push_back(std::nullopt);
        }
        if (shape[d].kind != value_kind::finite || d == 2) {
            if (run.size() > 1)
                out.push_back(line(mode, run));
            run.clear();
        }
    }
    // The nodes before the markers, so that a marker on a node stays seen.
    std::vector<node> nodes = nodes_of(shape);
    for (const node& n : nodes) {
        double x = disk_x[0] + static_cast<double>(n.at) / 100;
        out.push_back(svg::element("circle", {{"cx", svg::num(x)},
                                              {"cy", svg::num(zero_y)},
                                              {"r", "5.5"},
                                              {"fill", "white"},
                                              {"stroke", "black"},
                                              {"stroke-width", "1.5"}}));
        // Above the zero line, on the side the line leaves free there, or
        // on the other when a component near the zero line takes that
        // place; below the line when both are taken.
        bool left = n.rising || n.at_disk;
        bool left_taken = taken_near(shape, ys, zero_y, x - 45, x - 9);
        bool right_taken = taken_near(shape, ys, zero_y, x + 9, x + 45);
        if (left ? left_taken : right_taken)
            left = !left;
        if (left_taken && right_taken)
            out.push_back(italic(x + 9, zero_y + 17, "node", "start"));
        else
            out.push_back(italic(left ? x - 9 : x + 9, zero_y - 8, "node", left ? "end" : "start"));
    }
    int finite = 0;
    for (int d = 0; d < 3; ++d) {
        const printed_value& v = shape[d];
        if (ys[d]) {
            ++finite;
            double y = *ys[d];
            out.push_back(marker(mode, disk_x[d], y, true));
            out.push_back(svg::text(disk_x[d] + 9, sign_of(v) < 0 ? y + 17 : y - 8, v.text,
                                    {{"font-size", "13"}, {"font-weight", "bold"}}));
            continue;
        }
        // Off the scale: an open marker in the row below the disks' names.
        double y = bottom - 44;
        out.push_back(marker(mode, disk_x[d], y, false));
        out.push_back(
            svg::text(disk_x[d], y + 19, v.text,
                      {{"text-anchor", "middle"}, {"font-size", "13"}, {"font-weight", "bold"}}));
        out.push_back(italic(disk_x[d], y + 32, std::string(meaning(v))));
    }
    if (finite < 3)
        out.push_back(italic(30, bottom - 40, "off the scale:", "start"));

    if (!nodes.empty())
        return;
    if (finite == 0) {
        out.push_back(italic(modes_width / 2.0, zero_y - 12, "no component is a finite number"));
        return;
    }
    if (finite < 3)
        return;
    bool zeros = true, rigid = true;
    for (const printed_value& v : shape) {
        zeros = zeros && sign_of(v) == 0;
        rigid = rigid && v.mantissa == shape[0].mantissa && v.exponent == shape[0].exponent;
    }
    if (zeros) {
        out.push_back(italic(middle_x, zero_y - 12, "every component is 0"));
        return;
    }
    // Between disks 2 and 3, clear of the guides and the labels.
    double y = (*ys[0] + zero_y) / 2;
    if (rigid) {
        out.push_back(italic(middle_x, y, "no node:"));
        out.push_back(italic(middle_x, y + 16, "the chain turns as one body"));
    } else {
        out.push_back(italic(middle_x, y, "no node"));
    }
}

std::string nodes_in_words(const mode_shape& shape) {
    std::vector<node> nodes = nodes_of(shape);
    if (nodes.empty())
        return "no node";
    std::string out = nodes.size() == 1 ? "one node" : std::to_string(nodes.size()) + " nodes";
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::int64_t d = nodes[i].at / 20000;
        out += i == 0 ? " " : ", ";
        out += nodes[i].at_disk
                   ? "at disk " + std::to_string(d + 1)
                   : "between disks " + std::to_string(d + 1) + " and " + std::to_string(d + 2);
    }
    return out;
}

} // namespace

std::vector<node> nodes_of(const mode_shape& shape) {
    std::vector<node> out;
    bool any = false;
    for (const printed_value& v : shape)
        any = any || (v.kind == value_kind::finite && sign_of(v) != 0);
    if (!any)
        return out;
    for (int d = 0; d < 3; ++d) {
        const printed_value& v = shape[d];
        if (v.kind == value_kind::finite && sign_of(v) == 0)
            out.push_back({20000 * d, true, false});
        if (d == 2)
            break;
        const printed_value& w = shape[d + 1];
        if (v.kind == value_kind::finite && w.kind == value_kind::finite &&
            sign_of(v) * sign_of(w) < 0)
            out.push_back({20000 * d + zero_crossing(v, w, 20000), false, sign_of(w) > 0});
    }
    return out;
}

int modes_height(const report_contents& c) {
    return static_cast<int>(heading_h + 3 * panel_height(c) + 12);
}

std::vector<std::string> modes_body(const report_contents& c, double top) {
    std::vector<std::string> out;
    out.push_back(
        svg::text(modes_width / 2.0, top + 28, "Mode shapes of the chain",
                  {{"text-anchor", "middle"}, {"font-size", "17"}, {"font-weight", "bold"}}));
    out.push_back(svg::text(modes_width / 2.0, top + 50,
                            "J1 = " + c.inertia[0].text + ", k1 = " + c.stiffness[0].text +
                                ", J2 = " + c.inertia[1].text + ", k2 = " + c.stiffness[1].text +
                                ", J3 = " + c.inertia[2].text,
                            {{"text-anchor", "middle"}, {"font-size", "13"}}));
    out.push_back(svg::text(modes_width / 2.0, top + 70,
                            "Amplitude of each disk as the report gives it, disk 1 at 1; each "
                            "mode on its own scale.",
                            {{"text-anchor", "middle"}, {"font-size", "13"}}));
    double h = panel_height(c);
    for (int m = 1; m <= 3; ++m) {
        double panel_top = top + heading_h + (m - 1) * h;
        if (m > 1)
            out.push_back(svg::element("line", {{"x1", "20"},
                                                {"y1", svg::num(panel_top)},
                                                {"x2", svg::num(modes_width - 20)},
                                                {"y2", svg::num(panel_top)},
                                                {"stroke", "#9a9a9a"}}));
        panel(out, c, m, panel_top, panel_top + h);
    }
    return out;
}

std::string modes_description(const report_contents& c) {
    if (!c.frequencies)
        return "The report ends before its natural frequencies: it holds no mode shape.";
    std::string out;
    for (int m = 1; m <= 3; ++m) {
        std::string n = std::to_string(m);
        const mode_frequency& f = (*c.frequencies)[m - 1];
        if (m > 1)
            out += " ";
        out += "Mode " + n + ": omega" + n + " = " + f.omega.text + " rad/sec, f" + n + " = " +
               f.hertz.text + " Hz;";
        if (static_cast<std::size_t>(m) > c.shapes.size()) {
            out += " the report ends before its shape.";
            continue;
        }
        const mode_shape& s = c.shapes[m - 1];
        out += " disks 1 to 3 at " + s[0].text + ", " + s[1].text + ", " + s[2].text + "; " +
               nodes_in_words(s) + ".";
    }
    return out;
}

} // namespace draw

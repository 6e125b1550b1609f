/*
 * Draws a chart's frame and maps values to page places. fraction and value_at turn a value into
 * its share of an axis and back, linearly or by logarithm. The frame's x_at and y_at and their
 * inverses scale that share onto the box. ticks_apart asks for fewer round-number ticks until
 * neighbouring labels clear each other. frame_elements then draws the box, those ticks, their
 * labels and the two axis names.
 */
#include "picture/plot_frame.h"

#include "picture/page.h"
#include "picture/page_text.h"
#include "picture/svg_text.h"
#include "picture/text_extent.h"

#include <algorithm>
#include <cmath>

namespace picture {

namespace {

constexpr double tick_length = 4;
constexpr double tick_label_gap = 3; // between a tick mark and its label
constexpr double x_label_baseline = tick_length + 14;
constexpr double x_name_baseline = 36;
constexpr double y_name_baseline = -12;
// Between neighbouring tick labels: along x, their ends; along y, their
// middles, a line of small text and a little more.
constexpr double x_label_gap = 12;
constexpr double y_label_pitch = row_pitch + 7;
constexpr std::size_t most_ticks = 12;

// Where a value stands between an axis's ends, 0 at lo and 1 at hi.
double fraction(const plot_axis& a, double v) {
    // On a logarithmic axis equal ratios take equal room: with lo 1 and hi 100, the value 10 lands
    // at 0.5.
    if (a.kind == axis_kind::logarithmic)
        return std::log(v / a.lo) / std::log(a.hi / a.lo);
    return (v - a.lo) / (a.hi - a.lo);
}

double value_at(const plot_axis& a, double fraction) {
    if (a.kind == axis_kind::logarithmic)
        return a.lo * std::exp(fraction * std::log(a.hi / a.lo));
    return a.lo + fraction * (a.hi - a.lo);
}

std::vector<axis_tick> ticks(const plot_axis& a, std::size_t most) {
    return a.kind == axis_kind::logarithmic ? log_ticks(a.lo, a.hi, most)
                                            : linear_ticks(a.lo, a.hi, most);
}

double label_width(const axis_tick& t) {
    return text_width(t.text, {small_size});
}

// The most ticks whose labels stand apart: fewer until they do.
template <class Apart> std::vector<axis_tick> ticks_apart(const plot_axis& a, Apart apart) {
    // Tries 12 ticks first, then one fewer each time; the first list whose every neighbouring pair
    // passes `apart` is returned.
    for (std::size_t most = most_ticks; most >= 2; --most) {
        std::vector<axis_tick> t = ticks(a, most);
        bool fits = true;
        for (std::size_t i = 1; i < t.size() && fits; ++i)
            fits = apart(t[i - 1], t[i]);
        if (fits)
            return t;
    }
    // When no count down to two lets the labels clear, the list for at most two ticks is drawn
    // anyway.
    return ticks(a, 2);
}

} // namespace

double plot_frame::x_at(double value) const {
    return box.left + fraction(x, value) * (box.right - box.left);
}

double plot_frame::y_at(double value) const {
    // SVG's y grows downward, so y.lo lands on box.bottom and larger values rise toward box.top.
    return box.bottom - fraction(y, value) * (box.bottom - box.top);
}

double plot_frame::x_value(double place) const {
    return value_at(x, (place - box.left) / (box.right - box.left));
}

double plot_frame::y_value(double place) const {
    return value_at(y, (box.bottom - place) / (box.bottom - box.top));
}

std::vector<axis_tick> x_ticks(const plot_frame& f) {
    // Labels are centred on their ticks, so two labels clear when the ticks stand half their
    // widths plus 12 pixels apart: labels 30 and 20 wide need 37.
    return ticks_apart(f.x, [&](const axis_tick& a, const axis_tick& b) {
        return f.x_at(b.value) - f.x_at(a.value) >=
               (label_width(a) + label_width(b)) / 2 + x_label_gap;
    });
}

std::vector<axis_tick> y_ticks(const plot_frame& f) {
    return ticks_apart(f.y, [&](const axis_tick& a, const axis_tick& b) {
        // With ticks listed from lo to hi, a stands below b, so this difference is positive; it
        // must reach 24 pixels.
        return f.y_at(a.value) - f.y_at(b.value) >= y_label_pitch;
    });
}

std::vector<std::string> frame_elements(const plot_frame& f) {
    const plot_box& b = f.box;
    std::vector<std::string> out;
    out.push_back(svg::element("rect", {{"x", svg::num(b.left)},
                                        {"y", svg::num(b.top)},
                                        {"width", svg::num(b.right - b.left)},
                                        {"height", svg::num(b.bottom - b.top)},
                                        {"fill", "none"},
                                        {"stroke", "black"}}));
    for (const axis_tick& t : x_ticks(f)) {
        const double x = f.x_at(t.value);
        out.push_back(svg::line(x, b.bottom, x, b.bottom + tick_length, {{"stroke", "black"}}));
        // Each label is centred under its tick, 18 pixels below the box, 14 below the mark's end,
        // and is upright.
        out.push_back(small_text(x, b.bottom + x_label_baseline, t.text, "middle", false));
    }
    for (const axis_tick& t : y_ticks(f)) {
        const double y = f.y_at(t.value);
        out.push_back(svg::line(b.left - tick_length, y, b.left, y, {{"stroke", "black"}}));
        // Right-aligned 7 pixels left of the box; small_centre_drop lowers the baseline so the
        // figures centre on the tick.
        out.push_back(small_text(b.left - tick_length - tick_label_gap, y + small_centre_drop,
                                 t.text, "end", false));
    }
    out.push_back(
        small_text((b.left + b.right) / 2, b.bottom + x_name_baseline, f.x.name, "middle", false));
    // The y name starts at the left edge of the labels' room, left - 64, but never left of the
    // page margin: a box whose left is 60 puts it at 8.
    out.push_back(small_text(std::max(side_margin, b.left - left_room), b.top + y_name_baseline,
                             f.y.name, "start", false));
    return out;
}

} // namespace picture

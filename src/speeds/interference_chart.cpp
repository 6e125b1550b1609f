#include "speeds/interference_chart.h"

#include "picture/label_placement.h"
#include "picture/page.h"
#include "picture/page_text.h"
#include "picture/palette.h"
#include "picture/plot_frame.h"
#include "picture/svg_text.h"
#include "picture/text_extent.h"
#include "report/number_format.h"
#include "speeds/chart_title.h"
#include "speeds/clipped_line.h"
#include "speeds/crossing_labels.h"
#include "speeds/round_numbers.h"
#include "speeds/typed_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace speeds {

namespace {

using picture::small_size;
using picture::small_text;

constexpr double box_top = 92;
constexpr double least_plot_height = 440;
constexpr double lead = 8;          // a label's leader, across the room it crosses
constexpr double label_gap = 2.5;   // between a leader and a label beside it
constexpr double row_baseline = 27; // the first row of labels over the box
constexpr double under_name = 6;    // leaders run under the y axis's name
constexpr double marker_radius = 5;
constexpr double linear_least = 0.01; // a linear y axis shows lines this far up
constexpr std::size_t curve_points = 64;
const char* const leader_colour = "#707070";
const char* const fixed_colour = "#CC79A7";

double value_of(const decimal_17& x) {
    char text[decimal_17_text_size];
    return *nearest_double(std::string(text, write_decimal_17(text, x)));
}

// The report's field without its blanks.
std::string field(const decimal_17& x) {
    std::string s = format_number(shown_value(x));
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

double width_of(const std::string& text) {
    return picture::text_width(text, {small_size});
}

// A horizontal line's or an order line's label, in the column right of
// the box or in the rows over it.
struct edge_label {
    std::string text;
    const char* colour;
    double wanted; // y of its line's end at the right, x at the top
};

struct order_line {
    double order;
    bool major;
    bool leaves_at_top;
    std::vector<std::pair<double, double>> points; // in the page
};

svg::attributes order_stroke(bool major) {
    return major ? svg::attributes{{"stroke", "#000000"}, {"stroke-width", "1.4"}}
                 : svg::attributes{{"stroke", "#6E6E6E"}, {"stroke-width", "0.8"}};
}

svg::attributes leader_stroke() {
    return {{"stroke", leader_colour}, {"stroke-width", "0.6"}};
}

// An order's line from the origin, or on a log y axis from where it comes
// up into the box, to where it leaves it.
order_line order_line_of(const picture::plot_frame& f, const excitation& e) {
    order_line l;
    l.order = *nearest_double(e.typed);
    l.major = l.order == static_cast<double>(static_cast<long long>(l.order));
    const double top_speed = 60 * f.y.hi / l.order; // where it meets the top
    l.leaves_at_top = top_speed <= f.x.hi;
    const double end = std::min(top_speed, f.x.hi);
    if (f.y.kind == picture::axis_kind::linear) {
        l.points = {{f.x_at(0), f.y_at(0)}, {f.x_at(end), f.y_at(end * l.order / 60)}};
        return l;
    }
    // Curves on a log axis, through points evenly spaced up the page.
    const double start = 60 * f.y.lo / l.order;
    const double y0 = f.y_at(f.y.lo), y1 = f.y_at(end * l.order / 60);
    for (std::size_t i = 0; i < curve_points; ++i) {
        const double y = y0 + (y1 - y0) * static_cast<double>(i) / (curve_points - 1);
        const double speed = i == 0                  ? start
                             : i + 1 == curve_points ? end
                                                     : 60 * f.y_value(y) / l.order;
        l.points.push_back({f.x_at(speed), y});
    }
    return l;
}

std::string order_text(const excitation& e) {
    return e.typed + "\xC3\x97";
}

// A label over the box's top: wanted at its line's end, set at x in row
// 0 (the lower) or 1.
struct row_label {
    double wanted, width;
    double x = 0;
    std::size_t row = 0;
};

// The labels in one row when they fit it, else in two, every other one
// higher: a higher label's leader rises straight through the lower row,
// a gap clear of its neighbours there, so each neighbour pair stands half
// the lower one's width and a gap apart, and labels of one row their half
// widths and a gap. Each as near its wanted place as the others let it,
// within least and most (the labels' outer ends).
void top_rows(std::vector<row_label>& labels, double least, double most) {
    if (labels.empty())
        return;
    double total = 0;
    for (const row_label& l : labels)
        total += l.width + 2 * label_gap;
    const bool one_row = total <= most - least;
    // The least distance between the middles of labels i - k and i (k 1 or 2).
    auto apart = [&](std::size_t i, std::size_t k) {
        const row_label &a = labels[i - k], &c = labels[i];
        if (one_row || a.row == c.row)
            return (a.width + c.width) / 2 + 2 * label_gap;
        return (a.row == 0 ? a.width : c.width) / 2 + label_gap;
    };
    const std::size_t n = labels.size();
    for (std::size_t i = 0; i < n; ++i)
        labels[i].row = one_row ? 0 : (n - 1 - i) % 2;
    // Forward from the wanted places, then back from most, then forward
    // again from least should the labels need more room than there is.
    auto forward = [&](bool from_wanted) {
        for (std::size_t i = 0; i < n; ++i) {
            double x =
                std::max(from_wanted ? labels[i].wanted : labels[i].x, least + labels[i].width / 2);
            for (std::size_t k = 1; k <= 2 && k <= i; ++k)
                x = std::max(x, labels[i - k].x + apart(i, k));
            labels[i].x = x;
        }
    };
    forward(true);
    for (std::size_t i = n; i-- > 0;) {
        double x = std::min(labels[i].x, most - labels[i].width / 2);
        for (std::size_t k = 1; k <= 2 && i + k < n; ++k)
            x = std::min(x, labels[i + k].x - apart(i + k, k));
        labels[i].x = x;
    }
    if (labels[0].x - labels[0].width / 2 < least)
        forward(false);
}

} // namespace

interference_chart interference_chart_of(const command& c, checked_chain& chain,
                                         const std::vector<check_row>& rows) {
    interference_chart chart;
    chart.keys.assign(rows.size(), 0);
    const double f2 = value_of(chain.frequency(2)), f3 = value_of(chain.frequency(3));
    double highest = std::max(f2, f3), lowest = std::min(f2, f3);
    for (const typed_number& hz : c.fixed_hz) {
        highest = std::max(highest, *nearest_double(hz.text));
        lowest = std::min(lowest, *nearest_double(hz.text));
    }
    const double margin = *nearest_double(c.margin.text);
    const double min_rpm = *nearest_double(c.min_rpm->text);
    const double max_rpm = *nearest_double(c.max_rpm->text);
    const double band_low = min_rpm * (1 - margin / 100);
    const double band_high = max_rpm * (1 + margin / 100);

    picture::plot_frame f;
    f.x = {picture::axis_kind::linear, 0, round_at_least(band_high * 1.05), "engine speed (rpm)"};
    f.y = {picture::axis_kind::linear, 0, round_at_least(highest * 1.05), "frequency (Hz)"};
    std::vector<const excitation*> orders;
    for (const check_row& r : rows)
        if (r.mode == 2 && r.source->is_order)
            orders.push_back(r.source);
    // A line so low a linear axis would lay it on the bottom: a log axis,
    // from under every order line's height at the right, so that each one
    // comes up into the box and leaves it at the top or the right.
    if (lowest < f.y.hi * linear_least) {
        f.y.kind = picture::axis_kind::logarithmic;
        double least = lowest;
        for (const excitation* e : orders)
            least = std::min(least, *nearest_double(e->typed) * f.x.hi / 60);
        f.y.lo = power_of_ten_at_most(least / 2);
    }

    // The labels at the right, bottom up: the frequencies' lines and the
    // orders' that leave the box there; then the orders' over the top.
    std::vector<edge_label> right, top;
    struct level {
        std::string text;
        double hz;
        const char* colour;
        bool dashed;
    };
    std::vector<level> levels{
        {"f2 = " + field(chain.frequency(2)) + " Hz", f2, picture::series_colour(0), false},
        {"f3 = " + field(chain.frequency(3)) + " Hz", f3, picture::series_colour(1), false}};
    for (const typed_number& hz : c.fixed_hz)
        levels.push_back({hz.text + " Hz", *nearest_double(hz.text), fixed_colour, true});
    double right_width = 0;
    for (const level& l : levels)
        right_width = std::max(right_width, width_of(l.text));
    for (const excitation* e : orders)
        right_width = std::max(right_width, width_of(order_text(*e)));
    const std::size_t column = levels.size() + orders.size();
    const double plot_height =
        std::max(least_plot_height, picture::row_pitch * static_cast<double>(column + 1));
    // A title on more lines than one moves the box down by them.
    const chart_title title = chart_title_of(c);
    const double box_at = box_top + title.last_baseline - picture::title_y;
    f.box = {
        picture::side_margin + picture::left_room, box_at,
        std::floor(picture::page_width - picture::side_margin - right_width - lead - label_gap),
        box_at + plot_height};
    const picture::plot_box& b = f.box;
    const int height = static_cast<int>(b.bottom + picture::bottom_room + 10);

    std::vector<std::string> body = title.elements;

    // The margin band, then the running range over it.
    auto area = [&](double from, double to, const char* opacity) {
        body.push_back(svg::element("rect", {{"class", "area"},
                                             {"x", svg::num(f.x_at(from))},
                                             {"y", svg::num(b.top)},
                                             {"width", svg::num(f.x_at(to) - f.x_at(from))},
                                             {"height", svg::num(b.bottom - b.top)},
                                             {"fill", "#56B4E9"},
                                             {"fill-opacity", opacity}}));
    };
    area(band_low, band_high, "0.15");
    area(min_rpm, max_rpm, "0.35");
    for (std::string& e : picture::frame_elements(f))
        body.push_back(std::move(e));

    for (const level& l : levels) {
        const double y = f.y_at(l.hz);
        svg::attributes a{{"stroke", l.colour}, {"stroke-width", l.dashed ? "1.5" : "2"}};
        if (l.dashed)
            a.push_back({"stroke-dasharray", "7 4"});
        body.push_back(svg::line(b.left, y, b.right, y, a));
        right.push_back({l.text, l.colour, y});
    }
    for (const excitation* e : orders) {
        const order_line l = order_line_of(f, *e);
        const std::vector<page_points> runs = clipped_to(l.points, b);
        const std::pair<double, double> end = runs.empty() ? l.points.back() : runs.back().back();
        for (const page_points& run : runs) {
            body.push_back(run.size() == 2 ? svg::line(run[0].first, run[0].second, run[1].first,
                                                       run[1].second, order_stroke(l.major))
                                           : svg::polyline(run, order_stroke(l.major)));
        }
        (l.leaves_at_top ? top : right)
            .push_back({order_text(*e), l.major ? "#000000" : "#4D4D4D",
                        l.leaves_at_top ? end.first : end.second});
    }

    // The column at the right, in the order of its lines' ends.
    std::sort(right.begin(), right.end(),
              [](const edge_label& a, const edge_label& c) { return a.wanted < c.wanted; });
    std::vector<double> wanted;
    for (const edge_label& l : right)
        wanted.push_back(l.wanted);
    const std::vector<double> middles =
        picture::places_apart(wanted, picture::row_pitch, b.top + 10, b.bottom - 2);
    for (std::size_t i = 0; i < right.size(); ++i) {
        body.push_back(
            svg::line(b.right, right[i].wanted, b.right + lead, middles[i], leader_stroke()));
        body.push_back(small_text(b.right + lead + label_gap,
                                  middles[i] + picture::small_centre_drop, right[i].text, "start",
                                  false, right[i].colour));
    }

    // The rows over the top, clear of the y axis's name: see top_rows.
    std::sort(top.begin(), top.end(),
              [](const edge_label& a, const edge_label& c) { return a.wanted < c.wanted; });
    const double name_end = std::max(picture::side_margin, b.left - picture::left_room) +
                            width_of(f.y.name) + label_gap;
    std::vector<row_label> placed;
    for (const edge_label& l : top)
        placed.push_back({l.wanted, width_of(l.text)});
    top_rows(placed, name_end, picture::page_width - picture::side_margin);
    for (std::size_t i = 0; i < top.size(); ++i) {
        const double baseline = b.top - row_baseline - picture::row_pitch * placed[i].row;
        body.push_back(svg::polyline({{top[i].wanted, b.top},
                                      {placed[i].x, b.top - under_name},
                                      {placed[i].x, baseline + 2}},
                                     leader_stroke()));
        body.push_back(
            small_text(placed[i].x, baseline, top[i].text, "middle", false, top[i].colour));
    }

    // The crossings, numbered as the table's rows go.
    struct crossing {
        double x, y;
        const char* colour;
        bool clear;
        std::string number;
    };
    std::vector<crossing> crossings;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const check_row& r = rows[i];
        if (!r.source->is_order)
            continue;
        const double speed = value_of(r.critical_speed_rpm);
        if (speed > f.x.hi)
            continue;
        chart.keys[i] = static_cast<int>(crossings.size()) + 1;
        crossings.push_back({f.x_at(speed), f.y_at(r.mode == 2 ? f2 : f3),
                             picture::series_colour(r.mode == 2 ? 0 : 1),
                             r.verdict == verdict::clear, std::to_string(chart.keys[i])});
    }
    std::vector<crossing_mark> numbered;
    for (const crossing& k : crossings) {
        body.push_back(svg::element("circle", {{"cx", svg::num(k.x)},
                                               {"cy", svg::num(k.y)},
                                               {"r", svg::num(marker_radius)},
                                               {"fill", k.clear ? "white" : k.colour},
                                               {"stroke", k.colour},
                                               {"stroke-width", "1.5"}}));
        numbered.push_back({k.x, k.y, std::stoi(k.number)});
    }
    for (std::string& e : crossing_label_elements(
             numbered, marker_radius + 0.75, {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}))
        body.push_back(std::move(e));

    std::size_t unclear = 0;
    for (const crossing& k : crossings)
        unclear += k.clear ? 0 : 1;
    const std::string desc =
        "Interference chart: engine speed in rpm across, frequency in Hz up; a line through the "
        "origin for each of " +
        std::to_string(orders.size()) + " engine orders, mode 2 at " + field(chain.frequency(2)) +
        " Hz and mode 3 at " + field(chain.frequency(3)) + " Hz across, the running range " +
        c.min_rpm->text + " to " + c.max_rpm->text + " rpm shaded with its " + c.margin.text +
        "% margin; " + std::to_string(crossings.size()) + " crossings marked, " +
        std::to_string(unclear) + " of them not clear (filled), numbered as the table's rows.";
    chart.svg = svg::document(picture::page_width, height, title.words, desc, body);
    return chart;
}

} // namespace speeds

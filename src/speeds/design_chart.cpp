#include "speeds/design_chart.h"

#include "design/sweep_intervals.h"
#include "picture/label_placement.h"
#include "picture/page.h"
#include "picture/page_text.h"
#include "picture/palette.h"
#include "picture/series_marks.h"
#include "picture/svg_text.h"
#include "picture/text_extent.h"
#include "report/number_format.h"
#include "speeds/chart_title.h"
#include "speeds/end_labels.h"
#include "speeds/sweep_samples.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace speeds {

namespace {

using picture::plot_frame;

constexpr std::array<std::string_view, chain_value_count> value_names = {"J1", "k1", "J2", "k2",
                                                                         "J3"};
constexpr std::array<std::string_view, chain_value_count> value_units = {
    "kg m^2", "N m/rad", "kg m^2", "N m/rad", "kg m^2"};

constexpr double leader_room = 18;       // from the box to the labels at its right
constexpr double leader_clearance = 4;   // from a leader's end to its label
constexpr double least_box_height = 400; // taller when its labels need it
constexpr double points_per_pixel = 2;
// Frequencies drawn spanning more than this ratio crush the lowest into the
// bottom few pixels of a linear axis from 0: the axis is logarithmic.
constexpr double log_frequency_span = 20;
constexpr double linear_headroom = 1.05; // the top of a linear frequency axis over the highest
constexpr double least_strip = 1.5;      // the thinnest band or interval shown
constexpr double strip_height = 10;      // an interval strip under the axis
constexpr double strip_gap = 4;
constexpr double end_mark_overhang = 2; // an interval end's mark beyond its strip
constexpr double bottom_margin = 8;
// The tallest chart: 1.54 times the page's width, an A4 page inside 2.5 cm
// margins, in whole pixels.
constexpr double most_height = 985;

constexpr const char* leader_colour = "#777777";
constexpr const char* order_band_colour = "#000000";
// A fixed excitation's band and line: bluish green, which no curve uses.
constexpr std::size_t fixed_series = 2;
constexpr const char* fixed_dashes = "6 4";
constexpr const char* times = "\xc3\x97"; // U+00D7, after an order

// The report's field without its blanks.
std::string field(const decimal_17& x) {
    std::string s = format_number(shown_value(x));
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// m 10^e, correctly rounded.
double round_number(int m, int e) {
    const std::string text = std::to_string(m) + "e" + std::to_string(e);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// The exponent of the largest power of ten at or below v (v > 0): exact
// comparisons, no logarithm.
int decade_of(double v) {
    int e = 0;
    while (e > -330 && round_number(1, e) > v)
        --e;
    while (e < 308 && round_number(1, e + 1) <= v)
        ++e;
    return e;
}

// The largest of 1, 2 and 5 times a power of ten at or below v, and the
// smallest at or above it: the ends of a logarithmic axis.
double round_below(double v) {
    const int e = decade_of(v);
    for (int m : {5, 2})
        if (round_number(m, e) <= v)
            return round_number(m, e);
    return round_number(1, e);
}
double round_above(double v) {
    const int e = decade_of(v);
    for (int m : {1, 2, 5})
        if (round_number(m, e) >= v)
            return round_number(m, e);
    return round_number(1, e + 1);
}

double double_of(const exact_rational& x) {
    return x.convert_to<double>();
}

std::string excitation_label(const excitation& e) {
    return e.typed + (e.is_order ? times : " Hz");
}

// The frequency axis over the frequencies drawn.
picture::plot_axis frequency_axis(const std::vector<sampled_step>& samples) {
    double least = samples.front().hz[0];
    double most = least;
    for (const sampled_step& p : samples)
        for (double f : p.hz) {
            least = std::min(least, f);
            most = std::max(most, f);
        }
    picture::plot_axis y;
    y.name = "frequency (Hz)";
    if (most > log_frequency_span * least) {
        y.kind = picture::axis_kind::logarithmic;
        y.lo = round_below(least);
        y.hi = round_above(most);
    } else {
        y.lo = 0;
        y.hi = most * linear_headroom;
    }
    return y;
}

// A line of small text in pieces, each a text of its own: a band's label
// stands whole, as it does at the box's right.
using note_line = std::vector<std::string>;
constexpr double piece_gap = 5;

double line_width(const note_line& line) {
    double w = 0;
    for (const std::string& piece : line)
        w += picture::text_width(piece, {picture::small_size});
    return w + piece_gap * static_cast<double>(line.size() - 1);
}

// The words, then the items, on as many lines as they need.
std::vector<note_line> listed(const std::string& words, const std::vector<std::string>& items) {
    std::vector<note_line> lines;
    if (items.empty())
        return lines;
    note_line line{words};
    for (const std::string& item : items) {
        line.push_back(item);
        if (line.size() > 2 && line_width(line) > picture::line_width) {
            line.pop_back();
            lines.push_back(line);
            line = {item};
        }
    }
    lines.push_back(line);
    return lines;
}

// The pieces centred on the page, at the baseline.
void add_note_line(std::vector<std::string>& body, const note_line& line, double baseline) {
    double x = (picture::page_width - line_width(line)) / 2;
    for (const std::string& piece : line) {
        body.push_back(picture::small_text(x, baseline, piece, "start"));
        x += picture::text_width(piece, {picture::small_size}) + piece_gap;
    }
}

svg::attributes area(const char* colour, double opacity) {
    return {{"class", "area"}, {"fill", colour}, {"fill-opacity", svg::num(opacity)}};
}

std::string rect(double x, double y, double w, double h, svg::attributes a) {
    a.insert(
        a.begin(),
        {{"x", svg::num(x)}, {"y", svg::num(y)}, {"width", svg::num(w)}, {"height", svg::num(h)}});
    return svg::element("rect", a);
}

// A band or interval's extent from a to b, at least least_strip wide about
// its middle.
std::pair<double, double> widened(double a, double b) {
    if (a > b)
        std::swap(a, b);
    if (b - a < least_strip) {
        const double mid = (a + b) / 2;
        return {mid - least_strip / 2, mid + least_strip / 2};
    }
    return {a, b};
}

// A label at the box's right, led to the place it names.
struct side_label {
    std::string text;
    double wanted;
    const char* colour = nullptr;
};

// Spans joined where they meet or overlap, in order.
std::vector<std::pair<double, double>> joined(std::vector<std::pair<double, double>> spans) {
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<double, double>> out;
    for (const auto& s : spans) {
        if (!out.empty() && s.first <= out.back().second)
            out.back().second = std::max(out.back().second, s.second);
        else
            out.push_back(s);
    }
    return out;
}

} // namespace

design_chart design_chart_of(const command& c, const sweep& s, const std::vector<excitation>& all) {
    using picture::row_pitch;
    using picture::small_size;
    const auto swept = static_cast<std::size_t>(s.swept);

    // The labels at the right set the box's width.
    double label_width = picture::text_width("f3", {small_size});
    for (const excitation& e : all)
        label_width = std::max(label_width, picture::text_width(excitation_label(e), {small_size}));
    plot_frame f;
    f.box.left = picture::side_margin + picture::left_room;
    f.box.right = picture::page_width - picture::side_margin - label_width - leader_room;
    f.x.kind = s.geometric ? picture::axis_kind::logarithmic : picture::axis_kind::linear;
    f.x.lo = std::min(s.from, s.to);
    f.x.hi = std::max(s.from, s.to);
    f.x.name = std::string(value_names[swept]) + " (" + std::string(value_units[swept]) + ")";

    const double width = f.box.right - f.box.left;
    const auto most_points = static_cast<std::uint64_t>(points_per_pixel * width);
    const std::vector<sampled_step> samples =
        sampled_steps(s, drawn_steps(s.steps, std::max<std::uint64_t>(most_points, 2)));
    f.y = frequency_axis(samples);

    // Bands wholly off the frequency axis are named in a line of their own.
    std::vector<std::string> above, below;
    struct band_shown {
        const excitation* source;
        double low, high; // Hz, within the axis
        bool strip;       // else only a fixed excitation's line
    };
    std::vector<band_shown> bands;
    for (const excitation& e : all) {
        const frequency_band& b = e.unclear();
        const bool empty = b.low.exact > b.high.exact || (b.low.exact == b.high.exact && !b.closed);
        const double low = empty ? double_of(e.fixed.hz) : double_of(b.low.exact);
        const double high = empty ? low : double_of(b.high.exact);
        if (high <= f.y.lo) {
            below.push_back(excitation_label(e));
            continue;
        }
        if (low >= f.y.hi) {
            above.push_back(excitation_label(e));
            continue;
        }
        bands.push_back({&e, std::max(low, f.y.lo), std::min(high, f.y.hi), !empty});
    }

    const chart_title title = chart_title_of(c);
    std::vector<note_line> note_lines;
    for (const note_line& line : listed("Not clear above the frequency axis:", above))
        note_lines.push_back(line);
    for (const note_line& line : listed("Not clear below the frequency axis:", below))
        note_lines.push_back(line);
    const double first_note = title.last_baseline + row_pitch + 2;
    const double last_line =
        note_lines.empty() ? title.last_baseline
                           : first_note + static_cast<double>(note_lines.size() - 1) * row_pitch;
    f.box.top = last_line + picture::top_room + 12;
    const double side_count = static_cast<double>(bands.size() + 2);
    f.box.bottom = f.box.top + std::max(least_box_height, (side_count + 1) * row_pitch);

    std::vector<std::string> body = title.elements;
    for (std::size_t i = 0; i < note_lines.size(); ++i)
        add_note_line(body, note_lines[i], first_note + static_cast<double>(i) * row_pitch);

    // The bands under everything else, the lightest where many overlap.
    std::vector<side_label> side;
    const double band_opacity =
        std::clamp(0.9 / static_cast<double>(std::max<std::size_t>(bands.size(), 1)), 0.04, 0.15);
    for (const band_shown& b : bands) {
        const bool fixed = !b.source->is_order;
        const char* colour = fixed ? picture::series_colour(fixed_series) : order_band_colour;
        double wanted = 0;
        if (b.strip) {
            const auto [top, bottom] = widened(f.y_at(b.high), f.y_at(b.low));
            body.push_back(rect(f.box.left, top, width, bottom - top,
                                area(colour, fixed ? 2 * band_opacity : band_opacity)));
            wanted = (top + bottom) / 2;
        }
        if (fixed) {
            const double hz = double_of(b.source->fixed.hz);
            if (hz > f.y.lo && hz < f.y.hi) {
                wanted = f.y_at(hz);
                body.push_back(svg::line(f.box.left, wanted, f.box.right, wanted,
                                         {{"stroke", colour},
                                          {"stroke-width", "1.5"},
                                          {"stroke-dasharray", fixed_dashes}}));
            }
        }
        side.push_back({excitation_label(*b.source), wanted, nullptr});
    }

    // f2 and f3 through the steps drawn, in the order of the steps: the
    // place of a step is its share of the sweep along the axis, whether
    // the steps are equal or geometric.
    for (int m = 0; m < 2; ++m) {
        std::vector<std::pair<double, double>> points;
        points.reserve(samples.size());
        const double last = static_cast<double>(s.steps - 1);
        for (const sampled_step& p : samples) {
            const double share = static_cast<double>(p.step) / last;
            const double x =
                s.from <= s.to ? f.box.left + share * width : f.box.right - share * width;
            points.push_back({x, f.y_at(p.hz[m])});
        }
        const auto m_index = static_cast<std::size_t>(m);
        const std::pair<double, double> right_end = s.from <= s.to ? points.back() : points.front();
        body.push_back(picture::series_line(m_index, points));
        side.push_back(
            {"f" + std::to_string(m + 2), right_end.second, picture::series_colour(m_index)});
    }

    // The labels at the right, apart, each led from the box's edge.
    std::vector<double> wanted;
    for (const side_label& l : side)
        wanted.push_back(l.wanted);
    const std::vector<double> placed = picture::places_apart(
        wanted, row_pitch, f.box.top + row_pitch / 2, f.box.bottom - row_pitch / 2);
    const double label_x = f.box.right + leader_room;
    for (std::size_t i = 0; i < side.size(); ++i) {
        body.push_back(svg::line(f.box.right, side[i].wanted, label_x - leader_clearance, placed[i],
                                 {{"stroke", leader_colour}, {"stroke-width", "0.8"}}));
        body.push_back(picture::small_text(label_x, placed[i] + picture::small_centre_drop,
                                           side[i].text, "start", false, side[i].colour));
    }

    for (const std::string& e : picture::frame_elements(f))
        body.push_back(e);

    // Under the axis, a strip for each frequency shaded where the swept
    // value keeps it from clear of some excitation, each interval's ends
    // marked, their values below.
    double height = f.box.bottom + picture::bottom_room + bottom_margin;
    if (!all.empty()) {
        const double strips_top = f.box.bottom + picture::bottom_room + 8;
        std::vector<end_tick> ends;
        for (int m = 0; m < 2; ++m) {
            const double top = strips_top + m * (strip_height + strip_gap);
            const auto m_index = static_cast<std::size_t>(m);
            const char* colour = picture::series_colour(m_index);
            body.push_back(picture::small_text(f.box.left - 6,
                                               top + strip_height / 2 + picture::small_centre_drop,
                                               "f" + std::to_string(m + 2), "end", false, colour));
            body.push_back(svg::line(f.box.left, top + strip_height, f.box.right,
                                     top + strip_height,
                                     {{"stroke", colour}, {"stroke-width", "1"}}));
            std::vector<std::pair<double, double>> spans;
            std::vector<end_tick> mode_ends;
            for (const excitation& e : all) {
                const unclear_interval u = unclear_interval_of(s, m + 2, e.unclear());
                if (!u.any)
                    continue;
                const double from = f.x_at(double_of(u.from));
                const double to = f.x_at(double_of(u.to));
                spans.push_back({std::min(from, to), std::max(from, to)});
                for (const auto& [at, digits] : {std::pair{from, u.from}, std::pair{to, u.to}}) {
                    body.push_back(svg::line(at, top - end_mark_overhang, at,
                                             top + strip_height + end_mark_overhang,
                                             {{"stroke", colour}, {"stroke-width", "1.5"}}));
                    mode_ends.push_back(
                        {field(digits), at, top + strip_height + end_mark_overhang, false});
                }
            }
            // The shading is the intervals' union: its ends, where the
            // frequency turns clear or not, are labelled first.
            for (const auto& [a, b] : joined(spans)) {
                const auto [from, to] = widened(a, b);
                body.push_back(rect(from, top, to - from, strip_height, area(colour, 0.35)));
                for (end_tick& e : mode_ends)
                    e.first = e.first || e.x == a || e.x == b;
            }
            ends.insert(ends.end(), mode_ends.begin(), mode_ends.end());
        }
        const end_labels_drawn labels =
            end_labels(ends, strips_top + 2 * strip_height + strip_gap + end_mark_overhang,
                       most_height - bottom_margin);
        body.insert(body.end(), labels.elements.begin(), labels.elements.end());
        height = labels.bottom + bottom_margin;
    }

    const std::string desc = "The frequencies f2 and f3 of the chain as " +
                             std::string(value_names[swept]) +
                             " is swept, over the bands of frequency that are not clear of each "
                             "excitation; under the axis, where the swept value keeps each "
                             "frequency from clear.";
    design_chart out;
    out.frame = f;
    out.svg = svg::document(picture::page_width, static_cast<int>(std::ceil(height)),
                            "Design chart: " + title.words, desc, body);
    return out;
}

} // namespace speeds

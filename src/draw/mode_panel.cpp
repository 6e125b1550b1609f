/*
 * Lays out and draws each mode's panel: a heading with the key and frequencies, then either two
 * lines saying why there is no shape, or the shape on its own scale with its axis, tick labels,
 * lines, markers, node marks and printed components. panel_forms first settles each panel's rows
 * and plot height, and panel_height sums a panel from its form. panel then draws at a given top
 * with that same form, so the drawing fills the space that was reserved. shape_of alone decides
 * what a mode draws, whole or cut.
 */
#include "draw/mode_panel.h"

#include "draw/frequency_words.h"
#include "draw/mode_scale.h"
#include "draw/mode_series.h"
#include "draw/nodes.h"
#include "draw/page.h"
#include "draw/panel_layout.h"
#include "draw/warnings.h"
#include "picture/label_placement.h"
#include "picture/page_text.h"
#include "picture/palette.h"
#include "picture/series_marks.h"
#include "picture/svg_text.h"
#include "picture/text_extent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace draw {

namespace {

using namespace panel_layout;
using picture::small_text;
using picture::warning_colour;

// Where a panel stands on the page.
struct panel_frame {
    double top;    // the panel's top
    double plot;   // the plot's top
    double bottom; // the plot's bottom, which the rows under it count from
};

// The components a panel draws: a whole shape, or the disks a report cut
// short reached, the rest standing as no number.
struct drawn_shape {
    report_shape shape;
    std::vector<report_value> values; // as printed: fewer than 3 when cut
    // False for a cut shape, which always counts as off the scale and gets no words when it has no
    // node.
    bool whole;
};

// The plot starts one mark row lower when the form keeps the not-physical line under the heading.
double plot_top_of(const panel_form& form) {
    return plot_top + (form.mark_row ? mark_row : 0);
}

panel_frame frame_of(const panel_form& form, double top) {
    double plot = top + plot_top_of(form);
    return {top, plot, plot + form.plot_h};
}

// Modes count from 1. With frequencies, a mode whose shape was printed whole draws it. The mode
// just after the last whole shape draws the cut shape when the report is cut and some of that
// shape was read. Any other mode, or a report with no frequencies, draws nothing.
std::optional<drawn_shape> shape_of(const report_contents& c, int mode) {
    std::size_t index = static_cast<std::size_t>(mode - 1);
    if (c.frequencies && index < c.shapes.size()) {
        const report_shape& shape = c.shapes[index];
        return drawn_shape{shape, {shape.begin(), shape.end()}, true};
    }
    if (!c.frequencies || index != c.shapes.size() || !c.cut || c.cut_shape.empty())
        return std::nullopt;
    drawn_shape cut{{}, c.cut_shape, false};
    // Missing disks become not-a-number with empty text, so the plot skips them, while values
    // keeps its shorter length for the cut-off words. With two values read, disk 3 is not a
    // number.
    for (std::size_t d = 0; d < 3; ++d)
        cut.shape[d] =
            d < cut.values.size() ? cut.values[d] : report_value{"", number_kind::not_a_number};
    return cut;
}

// A cut shape counts even when every value read is finite, because its missing disk shows as cut
// off in the off-scale row.
bool off_scale(const drawn_shape& drawn) {
    if (!drawn.whole)
        return true;
    return std::any_of(drawn.shape.begin(), drawn.shape.end(),
                       [](const report_value& v) { return v.kind != number_kind::finite; });
}

bool any_finite(const drawn_shape& drawn) {
    return std::any_of(drawn.shape.begin(), drawn.shape.end(),
                       [](const report_value& v) { return v.kind == number_kind::finite; });
}

// Checked over all three modes so that every panel of a report can keep the same off-scale row.
bool has_off_scale(const report_contents& c) {
    for (int mode = 1; mode <= 3; ++mode)
        if (std::optional<drawn_shape> drawn = shape_of(c, mode); drawn && off_scale(*drawn))
            return true;
    return false;
}

// The key, the mode and its frequencies, with a word when they are not a
// real chain's.
void heading(std::vector<std::string>& out, const report_contents& c, int mode, double y) {
    double key_y = y - key_raise;
    out.push_back(picture::series_line(
        series_of(mode), {{side_margin + key_left, key_y}, {side_margin + key_right, key_y}}));
    out.push_back(picture::series_marker(series_of(mode), side_margin + key_middle, key_y));
    std::string n = std::to_string(mode);
    svg::pieces words{{"Mode " + n, {{"font-weight", "bold"}}}};
    if (c.frequencies) {
        const mode_frequency& f = (*c.frequencies)[mode - 1];
        words.push_back({":  " + frequency_text(report_layout::omega, mode, f.omega) + ",  " +
                             frequency_text(report_layout::hertz, mode, f.hertz) + " ",
                         {}});
        // The word comes from omega, or from hertz when omega has none, and it depends on whether
        // the chain is physical.
        bool physical = is_physical(c);
        std::string_view word = value_word(f.omega, physical);
        if (word.empty())
            word = value_word(f.hertz, physical);
        if (!word.empty())
            words.push_back({"(" + std::string(word) + ")",
                             {{"font-style", "italic"}, {"fill", warning_colour}}});
    }
    out.push_back(svg::text(side_margin + heading_words_x, y, words));
}

void heading_rows(std::vector<std::string>& out, const report_contents& c, int mode,
                  const panel_frame& f) {
    heading(out, c, mode, f.top + heading_y);
    // The row is drawn only for modes above 1, though the first pass of panel_forms keeps it in
    // every panel of a chain that is not physical.
    if (!is_physical(c) && mode > 1)
        out.push_back(small_text(side_margin + heading_words_x, f.top + heading_y + mark_row,
                                 "An elastic mode of a chain that is not physical: no real motion",
                                 "start", true, warning_colour));
}

// With no frequencies, the report stopped before them; otherwise it stopped before this shape. The
// second line blames a cut report, or else a zero pivot.
void no_shape(std::vector<std::string>& out, const report_contents& c, const panel_frame& f) {
    out.push_back(small_text(page_width / 2.0, f.plot + no_shape_first,
                             c.frequencies ? "The report ends before this mode shape:"
                                           : "The report ends before its natural frequencies:",
                             "middle"));
    out.push_back(small_text(page_width / 2.0, f.plot + no_shape_second,
                             c.cut ? "no shape to draw (the report is cut short)"
                                   : "no shape to draw (the run stopped at a zero pivot)",
                             "middle"));
}

std::string vertical(double x, double y1, double y2) {
    return svg::line(x, y1, x, y2, {{"stroke", "black"}});
}

std::string horizontal(double x1, double x2, double y) {
    return svg::line(x1, y, x2, y, {{"stroke", "black"}});
}

void disk_guides(std::vector<std::string>& out, const panel_frame& f) {
    for (double x : disk_column)
        out.push_back(svg::line(x, f.plot - guide_overhang, x, f.bottom + guide_overhang,
                                {{"stroke", rule_colour}, {"stroke-dasharray", "2 3"}}));
}

// One label for ticks that stand as one on the page: their texts from the
// top down, in the middle of them.
// Where that is too wide for the margin left of the axis, the components
// keep theirs and the zero line alone marks 0.
struct tick_label {
    double y;
    std::vector<std::string> texts;
};

// first holds the y of the first tick in the current group. A tick closer to it than
// tick_merge_gap joins the group, and the label moves to the group's mean. Ticks at 100 and 104,
// with a gap above 4, share one label at 102 that holds both texts.
std::vector<tick_label> tick_labels(const std::vector<tick>& ticks) {
    std::vector<tick_label> labels;
    double first = 0;
    for (const tick& t : ticks) {
        if (!labels.empty() && t.y - first < tick_merge_gap) {
            tick_label& l = labels.back();
            // Running mean: one text at 100 and a new tick at 104 give (100 * 1 + 104) / 2 = 102.
            l.y = (l.y * static_cast<double>(l.texts.size()) + t.y) /
                  static_cast<double>(l.texts.size() + 1);
            l.texts.push_back(t.text);
            continue;
        }
        labels.push_back({t.y, {t.text}});
        first = t.y;
    }
    return labels;
}

// A merged label wider than the room left of the axis drops its "0", which the zero line marks. A
// single text is kept even when it is too wide.
std::string label_text(const tick_label& label, double width) {
    auto joined = [&label](bool with_zero) {
        std::string out;
        for (const std::string& t : label.texts)
            if (with_zero || t != "0")
                out += (out.empty() ? "" : ", ") + t;
        return out;
    };
    std::string all = joined(true);
    if (label.texts.size() == 1 || picture::text_width(all, {small_size}) <= width)
        return all;
    return joined(false);
}

// The zero line, then the axis with ticks at the largest and the smallest
// component and at 0, their labels moved apart where they would meet,
// within the plot's reach; ticks too close for a label each share one.
void axis(std::vector<std::string>& out, const report_shape& shape, const scale& s, double height) {
    out.push_back(horizontal(axis_x, zero_line_end, s.y(0.0)));
    // The axis runs guide_overhang past the plot at both ends, and labels may move only within
    // that reach.
    double reach = s.top + height + guide_overhang;
    out.push_back(vertical(axis_x, s.top - guide_overhang, reach));
    std::vector<tick> ticks = ticks_of(shape, s);
    for (const tick& t : ticks)
        out.push_back(horizontal(axis_x - tick_len, axis_x, t.y));
    std::vector<tick_label> labels = tick_labels(ticks);
    std::vector<double> wanted;
    for (const tick_label& l : labels)
        wanted.push_back(l.y);
    // The loop below reads at[i] for each label, so places_apart must give one place for each
    // wanted height, in order.
    std::vector<double> at =
        picture::places_apart(wanted, tick_label_pitch, s.top - guide_overhang, reach);
    const double label_end = axis_x - tick_len - tick_label_gap;
    for (std::size_t i = 0; i < labels.size(); ++i)
        out.push_back(small_text(label_end, at[i] + small_centre_drop,
                                 label_text(labels[i], label_end - side_margin), "end", false));
}

// The lines between neighbouring finite components, then the markers.
void shape_line(std::vector<std::string>& out, int mode, const report_shape& shape,
                const scale& s) {
    // A run of neighbouring finite components ends at each non-finite one and at the last disk,
    // and only runs of two or more points become a line. Finite, NaN, finite draws no line, only
    // two markers.
    std::vector<std::pair<double, double>> run;
    for (int d = 0; d < 3; ++d) {
        if (shape[d].kind == number_kind::finite)
            run.push_back({disk_column[d], s.y(shape[d])});
        if (shape[d].kind != number_kind::finite || d == 2) {
            if (run.size() > 1)
                out.push_back(picture::series_line(series_of(mode), run));
            run.clear();
        }
    }
    for (int d = 0; d < 3; ++d)
        if (shape[d].kind == number_kind::finite)
            out.push_back(picture::series_marker(series_of(mode), disk_column[d], s.y(shape[d])));
}

// n.at counts steps from the first disk, and steps_per_shaft steps span one column_step.
double node_x(const node& n) {
    return disk_column[0] +
           static_cast<double>(n.at) / static_cast<double>(steps_per_shaft) * column_step;
}

std::string node_words(const node& n) {
    return "node " + n.place;
}

// Each node's words, centred under it where the page leaves room, in the
// first row where they meet no other.
std::vector<picture::label_extent> node_labels(const std::vector<node>& found) {
    std::vector<picture::label_extent> labels;
    for (const node& n : found) {
        double w = picture::text_width(node_words(n), {small_size});
        // Centred under the node, then clamped within the side margins, so a label near an edge
        // slides inward.
        double left = std::clamp(node_x(n) - w / 2, side_margin, page_width - side_margin - w);
        labels.push_back({left, left + w});
    }
    return labels;
}

// A node: a mark under the plot, a dotted line up to the zero line, and its
// place in words.
void node_marks(std::vector<std::string>& out, const std::vector<node>& found, double zero_y,
                const panel_frame& f) {
    double tip = f.bottom + node_mark_top;
    double base = tip + node_mark_h;
    std::vector<picture::label_extent> labels = node_labels(found);
    // rows[i] indexes node_rows, so each row it gives must stay below node_rows.size().
    std::vector<std::size_t> rows = picture::rows_apart(labels, node_rows.size(), node_label_gap);
    for (std::size_t i = 0; i < found.size(); ++i) {
        double x = node_x(found[i]);
        out.push_back(
            svg::line(x, zero_y, x, tip,
                      {{"stroke", "black"}, {"stroke-width", "0.8"}, {"stroke-dasharray", "2 2"}}));
        out.push_back(svg::element(
            "polygon", {{"points", svg::num(x) + "," + svg::num(tip) + " " +
                                       svg::num(x + node_mark_half_w) + "," + svg::num(base) + " " +
                                       svg::num(x - node_mark_half_w) + "," + svg::num(base)},
                        {"fill", "black"}}));
        double w = picture::text_width(node_words(found[i]), {small_size});
        // labels[i].first is the clamped left edge, and adding w / 2 gives the middle that the
        // text is anchored at.
        out.push_back(small_text(labels[i].first + w / 2, f.bottom + node_rows[rows[i]],
                                 node_words(found[i]), "middle"));
    }
}

// Words in the first node row when a shape has no node.
std::string without_nodes(const report_shape& shape) {
    // Only finite components count. No finite component, three finite zeros, or three components
    // equal in mantissa and exponent each get their own words, and one or two finite components
    // get none.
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

void nodes_or_words(std::vector<std::string>& out, const drawn_shape& drawn, double zero_y,
                    const panel_frame& f) {
    std::vector<node> found = nodes_of(drawn.shape);
    node_marks(out, found, zero_y, f);
    // A cut shape gets no words when it has no node.
    if (!found.empty() || !drawn.whole)
        return;
    std::string words = without_nodes(drawn.shape);
    if (!words.empty())
        out.push_back(small_text(disk_column[1], f.bottom + node_rows[0], words, "middle"));
}

// The printed components in the disks' columns, and under each that is off
// the scale, why.
void values_row(std::vector<std::string>& out, const std::vector<report_value>& values,
                bool physical, const panel_frame& f, bool off_scale_row) {
    // Disks past the printed values read "cut off", and a non-finite value gets its word beneath
    // it. Either case sets off, and the "off the scale:" caption is drawn only when the form kept
    // its row.
    bool off = false;
    for (std::size_t d = 0; d < 3; ++d) {
        double x = disk_column[d];
        if (d >= values.size()) {
            out.push_back(
                small_text(x, f.bottom + value_row, "cut off", "middle", true, warning_colour));
            off = true;
            continue;
        }
        const report_value& v = values[d];
        out.push_back(svg::text(x, f.bottom + value_row, v.text,
                                {{"text-anchor", "middle"},
                                 {"font-size", svg::num(small_size)},
                                 {"font-weight", "bold"}}));
        if (v.kind != number_kind::finite) {
            off = true;
            out.push_back(small_text(x, f.bottom + word_row, std::string(value_word(v, physical)),
                                     "middle", true, warning_colour));
        }
    }
    if (off && off_scale_row) {
        out.push_back(small_text(side_margin, f.bottom + value_row, "off the", "start"));
        out.push_back(small_text(side_margin, f.bottom + word_row, "scale:", "start"));
    }
}

} // namespace

std::vector<panel_form> panel_forms(const report_contents& c, const std::vector<int>& modes,
                                    double room) {
    const bool physical = is_physical(c);
    const bool any_off_scale = has_off_scale(c);
    std::vector<panel_form> forms;
    for (int mode : modes)
        forms.push_back({shape_of(c, mode).has_value(), !physical, any_off_scale, plot_h});
    auto height = [&forms] {
        double sum = 0;
        for (const panel_form& f : forms)
            sum += panel_height(f);
        return sum;
    };
    if (height() <= room)
        return forms;
    int lines = 0; // plots with a line to draw
    // Second pass, only when the first is too tall: each panel keeps just its own rows, and a plot
    // with no finite component drops to no_line_plot_h. lines counts the plots that can still
    // shrink.
    for (std::size_t i = 0; i < forms.size(); ++i) {
        std::optional<drawn_shape> drawn = shape_of(c, modes[i]);
        forms[i].mark_row = !physical && modes[i] > 1;
        forms[i].off_scale_row = drawn && off_scale(*drawn);
        if (drawn && !any_finite(*drawn))
            forms[i].plot_h = no_line_plot_h;
        else if (drawn)
            ++lines;
    }
    double over = height() - room;
    if (over <= 0 || lines == 0)
        return forms;
    // Whole pixels off each plot, so that the page's height stays whole.
    double shorter = std::max(least_plot_h, plot_h - std::ceil(over / lines));
    // Only plots still at full height shrink, which leaves no-line plots as they were.
    for (panel_form& f : forms)
        if (f.plot_h == plot_h)
            f.plot_h = shorter;
    return forms;
}

double panel_height(const panel_form& form) {
    // A panel without a shape ends after its two lines and their room. One with a shape ends after
    // the plot and the value row, or after the word row when the off-scale row is kept.
    if (!form.shape)
        return plot_top_of(form) + no_shape_second + no_shape_end_room;
    return plot_top_of(form) + form.plot_h + (form.off_scale_row ? word_row : value_row) + end_room;
}

void panel(std::vector<std::string>& out, const report_contents& c, int mode, double top,
           const panel_form& form) {
    panel_frame f = frame_of(form, top);
    heading_rows(out, c, mode, f);
    std::optional<drawn_shape> drawn = shape_of(c, mode);
    if (!drawn) {
        no_shape(out, c, f);
        return;
    }
    disk_guides(out, f);
    // The scale comes from the three-component shape, with not-a-number for missing disks, and the
    // printed values go only to the value row.
    scale s = scale_of(drawn->shape, f.plot, form.plot_h);
    axis(out, drawn->shape, s, form.plot_h);
    shape_line(out, mode, drawn->shape, s);
    // Nodes are marked from the zero line's y on this panel's own scale.
    nodes_or_words(out, *drawn, s.y(0.0), f);
    values_row(out, drawn->values, is_physical(c), f, form.off_scale_row);
}

} // namespace draw

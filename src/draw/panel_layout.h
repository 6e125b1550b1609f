#pragma once

#include "draw/page.h"

#include <array>

// Where the parts of a mode's panel stand, in pixels. The chain's measures
// (margins, the disks' columns, font sizes, the row pitch) are page.h's.
namespace draw::panel_layout {

// From the panel's top: the heading, a row that marks an elastic mode of a
// chain that is not physical, then the plot.
inline constexpr double heading_y = 20; // the heading's baseline
inline constexpr double mark_row = 18;  // the mark, under the heading; the plot moves down as much
inline constexpr double heading_clearance = 12; // from the heading's baseline to the plot
inline constexpr double plot_top = heading_y + heading_clearance;

// The heading, from the side margin: a key (the mode's line with its marker
// in the middle) raised to the middle of the words that follow it.
inline constexpr double key_left = 4;
inline constexpr double key_right = 44;
inline constexpr double key_middle = (key_left + key_right) / 2;
inline constexpr double key_raise = 5;
inline constexpr double heading_words_x = key_right + 10;

// The plot: the largest component at its top, the smallest at its bottom.
inline constexpr double plot_h = 80;
inline constexpr double axis_x = 100;        // the vertical axis, left of disk 1's column
inline constexpr double zero_line_end = 580; // the zero line runs from the axis to here
inline constexpr double guide_overhang = 5;  // the axis and the disks' guides pass the plot by
inline constexpr double tick_len = 4;
inline constexpr double tick_label_gap = 4;    // between a tick and the end of its label
inline constexpr double tick_label_pitch = 15; // the least distance between tick labels
// Ticks closer than this stand as one on the page (a tick is a line 1 px
// wide): they share one label, which two labels would both stand off.
inline constexpr double tick_merge_gap = 1;
// The shortest plot a page too short for the whole plots leaves: room for
// three tick labels a pitch apart.
inline constexpr double least_plot_h = 30;
// A plot with no finite component to draw there: its zero line and tick.
inline constexpr double no_line_plot_h = 10;
// A panel without a shape: two lines where the plot would start say why,
// then room under them.
inline constexpr double no_shape_first = 12;
inline constexpr double no_shape_second = no_shape_first + row_pitch;
inline constexpr double no_shape_end_room = 10;

// From the plot's bottom: the node marks, two rows of node places, the
// printed components, and a row of words for components off the scale.
inline constexpr double node_mark_top = 10; // a node's triangle, its tip
inline constexpr double node_mark_h = 7;
inline constexpr double node_mark_half_w = 4.5;
inline constexpr double node_row = 33; // the first row of node places
inline constexpr std::array<double, 2> node_rows{node_row, node_row + row_pitch};
inline constexpr double node_label_gap = 12; // the least gap between labels in one row
inline constexpr double value_row = 70;
inline constexpr double word_row = value_row + row_pitch;
inline constexpr double end_room = 8; // from the last row's baseline to the next panel

// The rules between panels and the disks' guides in the plot.
inline constexpr const char* rule_colour = "#9a9a9a";

} // namespace draw::panel_layout

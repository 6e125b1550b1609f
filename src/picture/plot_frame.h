#pragma once

#include "picture/axis_ticks.h"

#include <string>
#include <vector>

// A chart's frame: a box with a value axis along its bottom and its left
// side, each linear or logarithmic, ticked at round numbers and named with
// its unit. What is plotted is placed by the frame's scales.
namespace picture {

enum class axis_kind { linear, logarithmic };

struct plot_axis {
    axis_kind kind = axis_kind::linear;
    double lo = 0; // a logarithmic axis's above 0
    double hi = 1;
    std::string name; // with its unit, "engine speed (rpm)"
};

// The box, in pixels of the page: left < right, top < bottom.
struct plot_box {
    double left, top, right, bottom;
};

struct plot_frame {
    plot_box box;
    plot_axis x, y;

    // A value's place: x from box.left (x.lo) to box.right (x.hi), y from
    // box.bottom (y.lo) up to box.top (y.hi). Values outside the axis give
    // places outside the box.
    double x_at(double value) const;
    double y_at(double value) const;
    // The inverse: the value at a place.
    double x_value(double place) const;
    double y_value(double place) const;
};

// The room the frame's tick labels and names take outside its box: y's
// tick labels to its left (up to 7 figures), x's tick labels and name under
// it, and y's name over its top left corner.
inline constexpr double left_room = 64;
inline constexpr double bottom_room = 42;
inline constexpr double top_room = 22;

// The ticks the frame draws on each axis: round numbers, at most as many as
// fit their labels apart.
std::vector<axis_tick> x_ticks(const plot_frame& f);
std::vector<axis_tick> y_ticks(const plot_frame& f);

// The frame as SVG elements: the box, tick marks pointing out of it, their
// labels and the two names, x's centred under its labels and y's over the
// top left corner, where it reads level. Nothing is drawn inside the box.
std::vector<std::string> frame_elements(const plot_frame& f);

} // namespace picture

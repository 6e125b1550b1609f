#pragma once

#include "draw/report_contents.h"

#include <string>
#include <vector>

// A mode's own scale: where each finite component of its shape stands in
// the plot, and the axis that reads it.
namespace draw {

// The y of each finite value: the largest at the top of the plot and the
// smallest at its bottom, stretched to take in zero; a shape of zeros has
// them at the bottom.
struct scale {
    double top;    // the plot's top
    double height; // the plot's height
    double hi = 1, lo = 0, largest = 1;
    double y(double scaled) const { return top + (hi - scaled) / (hi - lo) * height; }
    double y(const report_value& v) const { return y(approximate(v) / largest); }
};

scale scale_of(const report_shape& shape, double top, double height);

struct tick {
    double y;
    double value; // scaled: it orders ticks that round to one place
    std::string text;
};

// Ticks at 0 and at the largest and the smallest component, each text once,
// from the top down.
std::vector<tick> ticks_of(const report_shape& shape, const scale& s);

} // namespace draw

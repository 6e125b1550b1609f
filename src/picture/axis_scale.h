#pragma once

#include <cmath>

// Where a value stands along an axis: `from` is the place of `lo` and `to`
// that of `hi`, so that a vertical axis runs from its bottom up.
namespace picture {

struct linear_scale {
    double lo, hi;
    double from, to;
    double at(double v) const { return from + (v - lo) / (hi - lo) * (to - from); }
};

// lo and hi positive; a value's place by its logarithm.
struct log_scale {
    double lo, hi;
    double from, to;
    double at(double v) const { return from + std::log(v / lo) / std::log(hi / lo) * (to - from); }
};

} // namespace picture

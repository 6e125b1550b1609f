#pragma once

#include "analysis/xdouble.h"

#include <cmath>
#include <limits>

// A computed value with a proven bound on its error: the exact value lies
// within v (1 - r) and v (1 + r). Each rounded operation adds twice the unit
// roundoff, which also covers the rounding of the bound's own arithmetic as
// long as bounds stay below 1/4; a larger bound counts as none.
struct bounded {
    xdouble v;
    double r = 0;
};

inline constexpr double rounding_bound = 0x1p-52;
inline constexpr double useless_bound = 0.25;

inline double no_bound() {
    return std::numeric_limits<double>::infinity();
}

inline double kept(double r) {
    return r < useless_bound ? r : no_bound();
}

inline bounded exactly(xdouble v) {
    return {v, 0};
}

inline bounded operator-(bounded a) {
    return {-a.v, a.r};
}

inline bounded operator*(bounded a, bounded b) {
    return {a.v * b.v, kept(a.r + b.r + a.r * b.r + rounding_bound)};
}

inline bounded operator/(bounded a, bounded b) {
    if (!(b.r < useless_bound))
        return {a.v / b.v, no_bound()};
    double rb = b.r / (1 - b.r); // of 1 / (1 + e), |e| <= b.r
    return {a.v / b.v, kept(a.r + rb + a.r * rb + rounding_bound)};
}

// |a| / |c| as a double, for c not 0.
inline double magnitude_ratio(xdouble a, xdouble c) {
    return std::ldexp(std::fabs(a.m / c.m), a.e - c.e);
}

// The errors of the operands, carried over to the sum, whatever their signs.
inline bounded operator+(bounded a, bounded b) {
    xdouble c = a.v + b.v;
    double carried = 0;
    if (a.r != 0 && a.v.m != 0)
        carried += a.r * magnitude_ratio(a.v, c);
    if (b.r != 0 && b.v.m != 0)
        carried += b.r * magnitude_ratio(b.v, c);
    if (c.m == 0)
        return {c, carried == 0 ? 0 : no_bound()};
    return {c, kept(carried * (1 + rounding_bound) + rounding_bound)};
}

inline bounded operator-(bounded a, bounded b) {
    return a + -b;
}

// Exact.
inline bounded half(bounded a) {
    return {half(a.v), a.r};
}

// |sqrt(1 + e) - 1| <= |e| for |e| < 1.
inline bounded sqrt(bounded a) {
    return {sqrt(a.v), kept(a.r + rounding_bound)};
}

#pragma once

#include "analysis/positive/double_double.h"

#include <bit>
#include <cstdint>

// a + b rounded to odd: of the two doubles around an inexact sum, the one
// whose last significand bit is 1.
inline double sum_rounded_to_odd(double a, double b) {
    double_double s = two_sum(a, b);
    auto bits = std::bit_cast<std::uint64_t>(s.hi);
    if (s.lo == 0 || (bits & 1) != 0)
        return s.hi;
    bool away_from_zero = (s.lo > 0) == (s.hi > 0);
    return std::bit_cast<double>(away_from_zero ? bits + 1 : bits - 1);
}
// a b + c rounded once (Boldo and Melquiond's emulation through rounding to
// odd), the same on every build.
inline double fused_multiply_add(double a, double b, double c) {
    double_double p = two_product(a, b);
    double_double t = two_sum(c, p.hi);
    return t.hi + sum_rounded_to_odd(t.lo, p.lo);
}

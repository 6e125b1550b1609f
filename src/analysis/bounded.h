#pragma once

#include "analysis/xdouble.h"

#include <cmath>
#include <limits>

// A computed value with a proven bound on its error: the exact value lies
// within v (1 - r) and v (1 + r). Each rounded operation adds twice the unit
// roundoff, which also covers the rounding of the bound's own arithmetic as
// long as bounds stay below 1/4; a larger bound counts as none.
//
// N is xdouble, or double where every value stays well inside the normal
// range: there both round alike and give the same bits. A double result
// outside that range (or a product that underflows to 0) leaves no bound, so
// that the caller computes again with xdouble.
template <class N> struct bounded_number {
    N v;
    double r = 0;
};
using bounded = bounded_number<xdouble>;

inline constexpr double rounding_bound = 0x1p-52;
inline constexpr double useless_bound = 0.25;

inline double no_bound() {
    return std::numeric_limits<double>::infinity();
}

inline double kept(double r) {
    return r < useless_bound ? r : no_bound();
}

// Where a double result is as good as an xdouble one.
inline bool in_double_range(double c) {
    double m = std::fabs(c);
    return c == 0 || (m >= 0x1p-1000 && m <= 0x1p1000);
}
inline bool in_double_range(xdouble) {
    return true;
}

inline bool is_zero(double a) {
    return a == 0;
}
inline bool is_zero(xdouble a) {
    return a.m == 0;
}

inline bool is_negative(double a) {
    return a < 0;
}

inline double half(double a) {
    return a * 0.5;
}

// |a| / |c|, for c not 0.
inline double magnitude_ratio(double a, double c) {
    return std::fabs(a / c);
}
inline double magnitude_ratio(xdouble a, xdouble c) {
    return std::ldexp(std::fabs(a.m / c.m), a.e - c.e);
}

template <class N> bounded_number<N> exactly(N v) {
    return {v, 0};
}

// A result with bound r, or none where a double left its range or a product
// of values not 0 came out 0.
template <class N> bounded_number<N> result(N c, double r, bool vanished = false) {
    if (!in_double_range(c) || vanished)
        return {c, no_bound()};
    return {c, kept(r)};
}

template <class N> bounded_number<N> operator-(bounded_number<N> a) {
    return {-a.v, a.r};
}

template <class N> bounded_number<N> operator*(bounded_number<N> a, bounded_number<N> b) {
    N c = a.v * b.v;
    return result(c, a.r + b.r + a.r * b.r + rounding_bound,
                  is_zero(c) && !is_zero(a.v) && !is_zero(b.v));
}

template <class N> bounded_number<N> operator/(bounded_number<N> a, bounded_number<N> b) {
    N c = a.v / b.v;
    if (!(b.r < useless_bound))
        return {c, no_bound()};
    double rb = b.r / (1 - b.r); // of 1 / (1 + e), |e| <= b.r
    return result(c, a.r + rb + a.r * rb + rounding_bound, is_zero(c) && !is_zero(a.v));
}

// The errors of the operands, carried over to the sum, whatever their signs.
template <class N> bounded_number<N> operator+(bounded_number<N> a, bounded_number<N> b) {
    N c = a.v + b.v;
    double carried = 0;
    if (is_zero(c)) {
        bool exact = (a.r == 0 || is_zero(a.v)) && (b.r == 0 || is_zero(b.v));
        return {c, exact ? 0 : no_bound()};
    }
    if (a.r != 0 && !is_zero(a.v))
        carried += a.r * magnitude_ratio(a.v, c);
    if (b.r != 0 && !is_zero(b.v))
        carried += b.r * magnitude_ratio(b.v, c);
    return result(c, carried * (1 + rounding_bound) + rounding_bound);
}

template <class N> bounded_number<N> operator-(bounded_number<N> a, bounded_number<N> b) {
    return a + -b;
}

// Exact.
template <class N> bounded_number<N> half(bounded_number<N> a) {
    return result(half(a.v), a.r);
}

// |sqrt(1 + e) - 1| <= |e| for |e| < 1.
template <class N> bounded_number<N> sqrt(bounded_number<N> a) {
    using std::sqrt;
    return result(sqrt(a.v), a.r + rounding_bound);
}

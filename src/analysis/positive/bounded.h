#pragma once

#include "analysis/positive/xdouble.h"

#include <cmath>
#include <limits>

// A computed value with a proven bound on its error: the exact value lies
// within v (1 - r) and v (1 + r). Each rounded operation adds twice the unit
// roundoff, which also covers the rounding of the bound's own arithmetic as
// long as bounds stay below 1/4; a larger bound counts as none.
//
// A 0 is either exact (r = 0) or has no bound: a relative bound cannot say
// how far from 0 the exact value lies, so every operation below gives no
// bound to a result with such an operand, and none of them makes a 0 with a
// bound other than 0.
//
// N is xdouble in the positive path. The operations are written for double
// as well, whose results outside the middle of the normal range (or a
// product that underflows to 0) leave no bound, so that the tests check the
// same rules on plain numbers.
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

inline bool is_finite_number(double a) {
    return std::isfinite(a);
}
inline bool is_finite_number(xdouble a) {
    return std::isfinite(a.m);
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

template <class N> bool has_bound(const bounded_number<N>& a) {
    return a.r < useless_bound && (a.r == 0 || !is_zero(a.v));
}

template <class N> bool is_exact_zero(const bounded_number<N>& a) {
    return is_zero(a.v) && a.r == 0;
}

template <class N> bounded_number<N> unbounded(N c) {
    return {c, no_bound()};
}

// A result with bound r, or none where it is not a finite number, a double
// left its range, or a result not 0 came out 0.
template <class N> bounded_number<N> result(N c, double r, bool vanished = false) {
    if (!is_finite_number(c) || !in_double_range(c) || vanished)
        return unbounded(c);
    if (is_zero(c) && r != 0)
        return unbounded(c);
    return {c, kept(r)};
}

template <class N> bounded_number<N> operator-(bounded_number<N> a) {
    return {-a.v, a.r};
}

// a (1 + ea) b (1 + eb) = a b (1 + ea + eb + ea eb), and the rounding of a b
// divides by at most 1 - u: r = ra + rb + ra rb + 2u covers both while the
// bounds stay below 1/4. A factor exactly 0 makes an exact 0.
template <class N> bounded_number<N> operator*(bounded_number<N> a, bounded_number<N> b) {
    N c = a.v * b.v;
    if (!has_bound(a) || !has_bound(b))
        return unbounded(c);
    if (is_zero(a.v) || is_zero(b.v))
        return exactly(c);
    return result(c, a.r + b.r + a.r * b.r + rounding_bound, is_zero(c));
}

// 1 / (1 + eb) = 1 + e with |e| <= rb / (1 - rb); then as for a product.
template <class N> bounded_number<N> operator/(bounded_number<N> a, bounded_number<N> b) {
    N c = a.v / b.v;
    if (!has_bound(a) || !has_bound(b) || is_zero(b.v))
        return unbounded(c);
    if (is_zero(a.v))
        return exactly(c);
    double rb = b.r / (1 - b.r);
    return result(c, a.r + rb + a.r * rb + rounding_bound, is_zero(c));
}

// a (1 + ea) + b (1 + eb) = (a + b) + a ea + b eb: the operands' errors are
// carried over to the sum relative to it, whatever their signs, and the
// rounding of a + b adds at most u / (1 - u). A sum of an exact 0 is the
// other operand; a sum that cancels to 0 is exact only from exact operands.
template <class N> bounded_number<N> operator+(bounded_number<N> a, bounded_number<N> b) {
    N c = a.v + b.v;
    if (!has_bound(a) || !has_bound(b))
        return unbounded(c);
    if (is_zero(c))
        return a.r == 0 && b.r == 0 ? exactly(c) : unbounded(c);
    double carried = 0;
    if (!is_zero(a.v))
        carried += a.r * magnitude_ratio(a.v, c);
    if (!is_zero(b.v))
        carried += b.r * magnitude_ratio(b.v, c);
    // The ratios' own rounding is within the factor 1 + 2u.
    return result(c, carried * (1 + rounding_bound) + rounding_bound);
}

template <class N> bounded_number<N> operator-(bounded_number<N> a, bounded_number<N> b) {
    return a + -b;
}

// Exact, where the result stays in range.
template <class N> bounded_number<N> half(bounded_number<N> a) {
    if (!has_bound(a))
        return unbounded(half(a.v));
    if (is_zero(a.v))
        return exactly(half(a.v));
    return result(half(a.v), a.r, is_zero(half(a.v)));
}

// |sqrt(1 + e) - 1| <= |e| for |e| < 1; the root's rounding adds u.
template <class N> bounded_number<N> sqrt(bounded_number<N> a) {
    using std::sqrt;
    N c = sqrt(a.v);
    if (!has_bound(a) || is_negative(a.v))
        return unbounded(c);
    if (is_zero(a.v))
        return exactly(c);
    return result(c, a.r + rounding_bound);
}

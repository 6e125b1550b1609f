#pragma once

#include "analysis/positive/double_double.h"

#include <cmath>
#include <limits>

// A double-double with a proven bound on its relative error: the exact value
// lies within v (1 - r) and v (1 + r), as bounded.h says for one double. The
// design numbers need 17 digits, about 2^-57 of a value, which one double's
// bound cannot decide; a pair's decides them for all but about 2^-40 of
// values.
//
// Each value is kept within a window of magnitudes, 2^-300 to 2^300 (or an
// exact 0), where Dekker's products of two such values and their error
// terms stay far inside the normal range (an error term is near 2^-106 of a
// product of at least 2^-600), so two_sum and two_product are exact. A
// result outside the window has no bound, as a bound of 1/4 or more has
// none, and so does everything computed from it: the exact path decides it.
// u = 2^-53 is the unit roundoff below.
struct bounded_pair {
    double_double v;
    double r = 0;
};

// Each operation's own rounding, relative to its result: within 16u^2, which
// covers every derivation below with room; the bounds' own arithmetic adds
// at most 4u of a bound, which rounding each bound up by the factor
// 1 + 2^-40 covers while bounds stay below 1/4.
inline constexpr double pair_rounding = 0x1p-102;
inline constexpr double pair_bound_slack = 1 + 0x1p-40;
inline constexpr double pair_useless_bound = 0.25;
inline constexpr double pair_window_low = 0x1p-300;
inline constexpr double pair_window_high = 0x1p300;

inline double pair_no_bound() {
    return std::numeric_limits<double>::infinity();
}

inline bool has_bound(const bounded_pair& a) {
    return a.r < pair_useless_bound && (a.r == 0 || a.v.hi != 0);
}

inline bounded_pair pair_unbounded(double_double v) {
    return {v, pair_no_bound()};
}

inline bounded_pair exact_pair(double v) {
    return {{v, 0}, 0};
}

// A result with bound r, or none outside the window or where a result
// that is not exactly 0 came out 0.
inline bounded_pair pair_result(double_double c, double r) {
    double m = std::fabs(c.hi);
    if (!(m >= pair_window_low && m <= pair_window_high))
        return pair_unbounded(c);
    r *= pair_bound_slack;
    return {c, r < pair_useless_bound ? r : pair_no_bound()};
}

// |a| / |c| from the leading parts: each within u of its pair, and the
// quotient's rounding, within the factor 1 + 4u, which 1 + 2^-40 covers.
inline double pair_magnitude_ratio(const bounded_pair& a, const bounded_pair& c) {
    return std::fabs(a.v.hi / c.v.hi) * pair_bound_slack;
}

inline bounded_pair operator-(bounded_pair a) {
    return {negated(a.v), a.r};
}

// a b from a.hi b.hi exactly (Dekker), plus a.hi b.lo + a.lo b.hi rounded;
// with P = |a.hi b.hi| and |lo| <= u |hi| for both: dropping a.lo b.lo errs
// by u^2 P, each cross product's rounding by u^2 P, their sum's by 2.01u^2 P,
// and the sum with the product's low part by 3.01u^2 P: 8.1u^2 P, where
// P <= |a b| (1 + 2.1u). The last sum is exact: its low part is below the
// high one's half unit.
inline double_double pair_product(double_double a, double_double b) {
    double_double p = two_product(a.hi, b.hi);
    double cross = a.hi * b.lo + a.lo * b.hi;
    return fast_two_sum(p.hi, p.lo + cross);
}

// a (1 + ea) b (1 + eb): ra + rb + ra rb, and the product's own rounding.
inline bounded_pair operator*(const bounded_pair& a, const bounded_pair& b) {
    double_double c = pair_product(a.v, b.v);
    if (!has_bound(a) || !has_bound(b))
        return pair_unbounded(c);
    if (a.v.hi == 0 || b.v.hi == 0)
        return {{0, 0}, 0};
    return pair_result(c, a.r + b.r + a.r * b.r + pair_rounding);
}

// divided() of double_double.h lies within 7u^2 of the quotient; 1 / (1 + eb)
// lies within rb / (1 - rb) of 1.
inline bounded_pair operator/(const bounded_pair& a, const bounded_pair& b) {
    if (!has_bound(a) || !has_bound(b) || b.v.hi == 0)
        return pair_unbounded({a.v.hi / b.v.hi, 0});
    if (a.v.hi == 0)
        return {{0, 0}, 0};
    double_double c = divided(a.v, b.v);
    double rb = b.r / (1 - b.r);
    return pair_result(c, a.r + rb + a.r * rb + pair_rounding);
}

// accurate_sum lies within 3u^2 + 13u^3 of the exact sum of the pairs,
// however they cancel. The operands' errors carry over relative to the sum,
// whatever their signs, so a sum of terms of one sign keeps the larger
// bound, and a difference that cancels grows its own by the ratio. A sum
// that comes out 0 is exact only from exact operands.
inline bounded_pair operator+(const bounded_pair& a, const bounded_pair& b) {
    double_double c = accurate_sum(a.v, b.v);
    if (!has_bound(a) || !has_bound(b))
        return pair_unbounded(c);
    if (c.hi == 0)
        return a.r == 0 && b.r == 0 ? bounded_pair{c, 0} : pair_unbounded(c);
    bounded_pair result{c, 0};
    double carried = 0;
    if (a.v.hi != 0)
        carried += a.r * pair_magnitude_ratio(a, result);
    if (b.v.hi != 0)
        carried += b.r * pair_magnitude_ratio(b, result);
    return pair_result(c, carried + pair_rounding);
}

inline bounded_pair operator-(const bounded_pair& a, const bounded_pair& b) {
    return a + -b;
}

// Times a power of two: exact in the window.
inline bounded_pair scaled(const bounded_pair& a, double power_of_two) {
    if (!has_bound(a))
        return pair_unbounded({a.v.hi * power_of_two, a.v.lo * power_of_two});
    return pair_result({a.v.hi * power_of_two, a.v.lo * power_of_two}, a.r);
}

// sqrt(a) from s = RN(sqrt(a.hi)) and one correction d / (2s) with
// d = a - s^2: s^2 is exact (Dekker), a.hi - s^2 exact (Sterbenz: they lie
// within a factor 2), and the two further sums round by at most u of
// |d| <= 2.1u a each. With delta = d / s^2, s (1 + delta / 2) lies within
// delta^2 / 8 < 0.6u^2 of sqrt(a); d's roundings add at most 4.3u^2 a over
// 2s, 2.2u^2 of sqrt(a), and the division's u of the correction 1.1u^2:
// 4u^2 in all. An input error e gives sqrt(1 + e) within |e| of 1.
inline bounded_pair sqrt(const bounded_pair& a) {
    double s = std::sqrt(a.v.hi);
    if (!has_bound(a) || a.v.hi < 0)
        return pair_unbounded({s, 0});
    if (a.v.hi == 0)
        return {{0, 0}, 0};
    double_double square = two_product(s, s);
    double d = ((a.v.hi - square.hi) - square.lo) + a.v.lo;
    return pair_result(fast_two_sum(s, d / (2 * s)), a.r + pair_rounding);
}

// Where a lies surely above or below t (bound rt): 1 or -1, 0 when the bounds
// overlap. Both are taken as intervals of their leading parts widened by
// their bounds and by 2^-50 more, which covers each low part and the
// rounding of the ends.
inline int surely_compared(const bounded_pair& a, const bounded_pair& t) {
    if (!has_bound(a) || !has_bound(t))
        return 0;
    const double wa = std::fabs(a.v.hi) * (a.r + 0x1p-50);
    const double wt = std::fabs(t.v.hi) * (t.r + 0x1p-50);
    if (a.v.hi - wa > t.v.hi + wt)
        return 1;
    if (a.v.hi + wa < t.v.hi - wt)
        return -1;
    return 0;
}

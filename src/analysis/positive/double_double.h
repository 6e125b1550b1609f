#pragma once

// A value as an unevaluated sum hi + lo of two doubles, and the exact sums
// and products that make such pairs, on doubles well inside the normal range
// (the significands of xdouble.h).
struct double_double {
    double hi = 0;
    double lo = 0;
};

// a + b exactly.
inline double_double two_sum(double a, double b) {
    double s = a + b;
    double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}
// a + b exactly, for |a| >= |b| or a = 0.
inline double_double fast_two_sum(double a, double b) {
    double s = a + b;
    return {s, b - (s - a)};
}
// Dekker's split: a = hi + lo, each with at most 26 significant bits.
inline double_double split(double a) {
    double c = 134217729.0 * a; // 2^27 + 1
    double hi = c - (c - a);
    return {hi, a - hi};
}
// a b exactly, by Dekker's product: plain double operations only, so every
// build gives the same bits whatever its fma does.
inline double_double two_product(double a, double b) {
    double p = a * b;
    double_double as = split(a);
    double_double bs = split(b);
    double err = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
    return {p, err};
}
// The sum with both parts of each operand taken into account.
inline double_double accurate_sum(double_double a, double_double b) {
    double_double s = two_sum(a.hi, b.hi);
    double_double t = two_sum(a.lo, b.lo);
    s = fast_two_sum(s.hi, s.lo + t.hi);
    return fast_two_sum(s.hi, s.lo + t.lo);
}

inline double_double negated(double_double a) {
    return {-a.hi, -a.lo};
}

// b q as a double-double, for the remainder of a division.
inline double_double times(double_double b, double q) {
    double_double p = two_product(q, b.hi);
    return fast_two_sum(p.hi, p.lo + q * b.lo);
}

// a / b, for b not 0: three quotient digits, each from the remainder left
// by those before.
inline double_double divided(double_double a, double_double b) {
    double q1 = a.hi / b.hi;
    double_double r = accurate_sum(a, negated(times(b, q1)));
    double q2 = r.hi / b.hi;
    r = accurate_sum(r, negated(times(b, q2)));
    double q3 = r.hi / b.hi;
    return accurate_sum(fast_two_sum(q1, q2), {q3, 0});
}

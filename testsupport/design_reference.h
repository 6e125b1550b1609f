#pragma once

// The design numbers' reference: each exact value enclosed by rationals, from
// integer square roots of the characteristic polynomial's roots (no rounded
// intermediate, no cancellation), then rounded to 17 significant digits,
// half away from zero, by its decimal digits. Margins come from the
// definitions as stated, interval ends from bisection on the enclosures:
// none of the formulas the design layer uses.

#include "exact_reference.h"

#include <optional>
#include <string>

namespace design_reference {

using exact_reference::cpp_int;
using exact_reference::cpp_rational;
using exact_reference::power_of_ten;

// J1 k1 J2 k2 J3.
struct rational_chain {
    cpp_rational v[5];
};

inline rational_chain rational_chain_of(const double (&values)[5]) {
    rational_chain c;
    for (int i = 0; i < 5; ++i)
        c.v[i] = exact_reference::exact_of(values[i]);
    return c;
}

struct enclosure {
    cpp_rational lo, hi;
};

// lambda of mode 2 or 3 as a surd, from the quadratic formula.
inline exact_reference::surd_value lambda_of(const rational_chain& c, int mode, cpp_int& root) {
    const cpp_rational &j1 = c.v[0], &k1 = c.v[1], &j2 = c.v[2], &k2 = c.v[3], &j3 = c.v[4];
    const cpp_rational a2 = j1 * j2 * j3;
    const cpp_rational a1 = -(k1 * j2 * j3 + (k1 + k2) * j1 * j3 + k2 * j1 * j2);
    const cpp_rational a0 = k1 * k2 * (j1 + j2 + j3);
    const cpp_rational disc = a1 * a1 - 4 * a2 * a0;
    const cpp_int q = denominator(disc);
    root = numerator(disc) * q;
    return exact_reference::over_root(-a1 / (2 * a2), cpp_rational(mode == 2 ? -1 : 1) / (2 * a2),
                                      q);
}

// omega = sqrt(lambda) within one unit of its 45th significant digit or
// finer: floor(omega 10^n) = isqrt(floor(lambda 10^2n)).
inline enclosure omega_enclosure(const rational_chain& c, int mode) {
    cpp_int root;
    const exact_reference::surd_value lambda = lambda_of(c, mode, root);
    for (int n = 30;; n += 40) {
        bool exact = false;
        const cpp_int l = exact_reference::floor_times(lambda, root, power_of_ten(2 * n), exact);
        const cpp_int om = boost::multiprecision::sqrt(l);
        if (exact_reference::digit_count(om) >= 45) {
            const cpp_int scale = power_of_ten(n);
            if (exact && om * om == l)
                return {cpp_rational(om, scale), cpp_rational(om, scale)};
            return {cpp_rational(om, scale), cpp_rational(om + 1, scale)};
        }
    }
}

// f = omega / (2 pi), with pi from 100 digits on both sides.
inline enclosure frequency_enclosure(const rational_chain& c, int mode) {
    const enclosure o = omega_enclosure(c, mode);
    const cpp_int pi_num(exact_reference::pi_digits);
    const cpp_int pi_den =
        power_of_ten(static_cast<int>(std::string(exact_reference::pi_digits).size()) - 1);
    return {o.lo * pi_den / (2 * (pi_num + 1)), o.hi * pi_den / (2 * pi_num)};
}

// x rounded to 17 significant digits, half away from zero, as
// d.dddddddddddddddde+XX; "0" for 0.
inline std::string rounded_17(const cpp_rational& x) {
    if (x == 0)
        return "0";
    const cpp_rational m = x < 0 ? cpp_rational(-x) : x;
    // m = digits 10^(e - 16) with 10^16 <= digits < 10^17 after rounding.
    auto ten = [](int n) {
        return n >= 0 ? cpp_rational(power_of_ten(n)) : cpp_rational(cpp_int(1), power_of_ten(-n));
    };
    int e = 0;
    while (m >= ten(e + 1))
        ++e;
    while (m < ten(e))
        --e;
    auto digits_at = [&](int exponent) {
        // floor(m 10^(16 - exponent) + 1/2): half away from zero.
        cpp_rational scaled = m;
        if (exponent <= 16)
            scaled *= cpp_rational(power_of_ten(16 - exponent));
        else
            scaled /= cpp_rational(power_of_ten(exponent - 16));
        scaled += cpp_rational(1, 2);
        return cpp_int(numerator(scaled) / denominator(scaled));
    };
    cpp_int digits = digits_at(e);
    if (digits == power_of_ten(17)) {
        ++e;
        digits = digits_at(e);
    }
    const std::string d = digits.str();
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    return std::string(x < 0 ? "-" : "") + d.substr(0, 1) + "." + d.substr(1) + exponent;
}

// The 17 digits every value of the enclosure rounds to, or none where its
// ends round apart.
inline std::optional<std::string> rounded_17(const enclosure& x) {
    std::string lo = rounded_17(x.lo);
    if (lo != rounded_17(x.hi))
        return std::nullopt;
    return lo;
}

inline enclosure scaled(const enclosure& x, const cpp_rational& a, const cpp_rational& b) {
    cpp_rational p = a * x.lo + b, q = a * x.hi + b;
    return p <= q ? enclosure{p, q} : enclosure{q, p};
}

// The margin in percent of a critical speed N against [MIN, MAX], as
// stated: above 100 (N - MAX) / MAX, below 100 (MIN - N) / MIN, inside
// -100 min((N - MIN) / MIN, (MAX - N) / MAX); none where the enclosure
// straddles MIN, MAX or the point where the inside terms meet.
inline std::optional<enclosure> margin_enclosure(const enclosure& n, const cpp_rational& min,
                                                 const cpp_rational& max) {
    auto margin = [&](const cpp_rational& x) -> cpp_rational {
        if (x > max)
            return 100 * (x - max) / max;
        if (x < min)
            return 100 * (min - x) / min;
        cpp_rational a = (x - min) / min, b = (max - x) / max;
        return -100 * (a < b ? a : b);
    };
    const cpp_rational meet = 2 * min * max / (min + max);
    for (const cpp_rational& edge : {min, max, meet})
        if (n.lo <= edge && edge <= n.hi)
            return std::nullopt;
    cpp_rational p = margin(n.lo), q = margin(n.hi);
    return p <= q ? enclosure{p, q} : enclosure{q, p};
}

// The frequency of the mode with one value (index) replaced by s.
inline enclosure frequency_at(rational_chain c, int index, const cpp_rational& s, int mode) {
    c.v[index] = s;
    return frequency_enclosure(c, mode);
}

// The swept value in [a, b] where the mode's frequency crosses edge, by
// bisection on the enclosures, to 17 digits; none where an enclosure holds
// the edge.
inline std::optional<std::string> crossing(const rational_chain& c, int index, cpp_rational a,
                                           cpp_rational b, int mode, const cpp_rational& edge) {
    const enclosure fa = frequency_at(c, index, a, mode);
    const bool rising_below = fa.hi < edge; // f(a) below the edge
    for (int i = 0; i < 400; ++i) {
        auto r = rounded_17(enclosure{a, b});
        if (r)
            return r;
        const cpp_rational mid = (a + b) / 2;
        const enclosure f = frequency_at(c, index, mid, mode);
        if (f.lo <= edge && edge <= f.hi)
            return std::nullopt;
        if ((f.hi < edge) == rising_below)
            a = mid;
        else
            b = mid;
    }
    return std::nullopt;
}

} // namespace design_reference

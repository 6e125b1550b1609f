#pragma once

// What the report must print for a chain of positive values, from the exact
// value of each number: integer square roots give its decimal digits, never
// a rounded intermediate. The elastic roots come from the quadratic formula
// on the characteristic polynomial, disk 2 from disk 1's equation and disk 3
// from disk 3's (zero angular momentum only where that one degenerates).

#include "report/number_format.h"
#include "typed_chain.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace exact_reference {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

// (c + d sqrt(root)) / e, e > 0, in integers.
struct surd_value {
    cpp_int c, d, e;
};

inline cpp_rational exact_of(double v) {
    int exponent = 0;
    double significand = std::frexp(v, &exponent);
    cpp_int n = static_cast<long long>(std::ldexp(significand, 53));
    exponent -= 53;
    if (exponent >= 0)
        return cpp_rational(cpp_int(n << exponent));
    return cpp_rational(n, cpp_int(1) << -exponent);
}

// floor(x k) for x = (c + d sqrt(root)) / e and an integer k > 0; exact says
// whether x k is an integer.
inline cpp_int floor_times(const surd_value& x, const cpp_int& root, const cpp_int& k,
                           bool& exact) {
    cpp_int dk = x.d * k;
    cpp_int square = dk * dk * root;
    cpp_int s = boost::multiprecision::sqrt(square);
    bool irrational = s * s != square;
    // c k + d k sqrt(root) lies in [n, n + 1), n an integer.
    cpp_int n = x.c * k + (dk >= 0 ? s : cpp_int(-s - (irrational ? 1 : 0)));
    cpp_int q = n / x.e;
    cpp_int r = n % x.e;
    if (r < 0) {
        q -= 1;
        r += x.e;
    }
    exact = !irrational && r == 0;
    return q;
}

inline int digit_count(const cpp_int& n) {
    return static_cast<int>(n.str().size());
}

inline cpp_int power_of_ten(int n) {
    cpp_int p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The double that the report's field for a number of the chain stands
// for, decided from its exact value: the 4-digit decimal, the nearest
// double below the normal range, infinity beyond the largest double.
inline double printed_double(surd_value x, const cpp_int& root) {
    bool exact = false;
    const cpp_int one = 1;
    int sign = 0;
    if (floor_times(x, root, one, exact) < 0) {
        sign = -1;
    } else {
        surd_value negated{-x.c, -x.d, x.e};
        sign = floor_times(negated, root, one, exact) < 0 ? 1 : 0;
    }
    if (sign == 0) // x >= 0 and -x >= 0
        return 0;
    if (sign < 0)
        x = {-x.c, -x.d, x.e};
    const char* minus = sign < 0 ? "-" : "";
    // Beyond the largest double.
    if (floor_times(x, root, one, exact) > cpp_int(std::numeric_limits<double>::max()) ||
        (floor_times(x, root, one, exact) == cpp_int(std::numeric_limits<double>::max()) && !exact))
        return sign * std::numeric_limits<double>::infinity();
    // Below the smallest normal double: the nearest double, ties to even.
    cpp_int unit = cpp_int(1) << 1074;
    cpp_int units = floor_times(x, root, unit, exact);
    if (units < (cpp_int(1) << 52)) {
        bool exact_half = false;
        cpp_int halves = floor_times(x, root, unit * 2, exact_half);
        bool up = halves != 2 * units && (!exact_half || units % 2 != 0);
        if (up)
            units += 1;
        return sign * std::ldexp(static_cast<double>(units), -1074);
    }
    // At least 18 significant digits of |x| 10^n, exactly.
    int n = 20;
    cpp_int digits = floor_times(x, root, power_of_ten(n), exact);
    while (digits == 0 || digit_count(digits) < 18) {
        n += 20 + (digits == 0 ? 0 : 18 - digit_count(digits));
        digits = floor_times(x, root, power_of_ten(n), exact);
    }
    int extra = digit_count(digits) - 18;
    int decimal = digit_count(digits) - 1 - n; // |x| = d.ddd 10^decimal
    cpp_int eighteen = digits / power_of_ten(extra);
    // Rounded to 17 significant digits, then to 4, both half away from zero.
    cpp_int seventeen = eighteen / 10 + (eighteen % 10 >= 5 ? 1 : 0);
    if (digit_count(seventeen) > 17) {
        seventeen /= 10;
        ++decimal;
    }
    cpp_int four = seventeen / power_of_ten(13) + (seventeen / power_of_ten(12) % 10 >= 5 ? 1 : 0);
    if (four == 10000) {
        four = 1000;
        ++decimal;
    }
    char text[64];
    int size = std::snprintf(text, sizeof text, "%s%se%d", minus, four.str().c_str(), decimal - 3);
    double shown = 0;
    auto result = std::from_chars(text, text + size, shown);
    if (result.ec == std::errc::result_out_of_range)
        shown = sign * std::numeric_limits<double>::max();
    return shown;
}

// The report field for a number of the chain, decided from its exact value.
inline std::string printed(const surd_value& x, const cpp_int& root) {
    return format_number(printed_double(x, root));
}

// x = a + b sqrt(p / q) with rational a, b and integers p, q > 0, as a surd
// over the root p q.
inline surd_value over_root(const cpp_rational& a, const cpp_rational& b, const cpp_int& q) {
    cpp_rational b_root = b / q; // sqrt(p / q) = sqrt(p q) / q
    cpp_int an = numerator(a), ad = denominator(a);
    cpp_int bn = numerator(b_root), bd = denominator(b_root);
    return {an * bd, bn * ad, ad * bd};
}

// The 13 printed fields of a chain whose five values are positive doubles.
struct chain_fields {
    std::string omega[2];
    std::string f[2];
    std::string shape[3][3];
};

// pi within 10^-100.
inline const char* const pi_digits =
    "31415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253"
    "421170679821480865132823066470938446095505822317253594081284811174502841027019385211055596446"
    "2294895493038196";

inline chain_fields fields_of(const typed_chain& typed) {
    const cpp_rational j1 = exact_of(typed[0]), k1 = exact_of(typed[1]), j2 = exact_of(typed[2]),
                       k2 = exact_of(typed[3]), j3 = exact_of(typed[4]);
    // det(K - lambda M) / (-lambda) = a2 lambda^2 + a1 lambda + a0.
    const cpp_rational a2 = j1 * j2 * j3;
    const cpp_rational a1 = -(k1 * j2 * j3 + (k1 + k2) * j1 * j3 + k2 * j1 * j2);
    const cpp_rational a0 = k1 * k2 * (j1 + j2 + j3);
    const cpp_rational disc = a1 * a1 - 4 * a2 * a0;
    const cpp_int p = numerator(disc), q = denominator(disc);
    const cpp_int root = p * q;

    chain_fields out;
    for (int i = 0; i < 3; ++i)
        out.shape[0][i] = format_number(1);
    for (int m = 0; m < 2; ++m) {
        // lambda = (-a1 -+ sqrt(disc)) / (2 a2).
        cpp_rational centre = -a1 / (2 * a2);
        cpp_rational spread = (m == 0 ? -1 : 1) / (2 * a2);
        surd_value lambda = over_root(centre, spread, q);

        // omega = sqrt(lambda): floor(omega 10^n) = isqrt(floor(lambda 10^2n)).
        auto omega_fields = [&](int scale_digits, cpp_int& floor_omega) {
            bool exact = false;
            cpp_int l = floor_times(lambda, root, power_of_ten(2 * scale_digits), exact);
            floor_omega = boost::multiprecision::sqrt(l);
        };
        // Digits of omega and f by an integer square root, n digits after the
        // point, with f's pi taken from both sides.
        int n = 30;
        cpp_int om;
        omega_fields(n, om);
        while (digit_count(om) < 40) {
            n += 40;
            omega_fields(n, om);
        }
        // omega in [om, om + 1) 10^-n; as a surd with no root.
        surd_value omega_lo{om, 0, power_of_ten(n)};
        surd_value omega_hi{om + 1, 0, power_of_ten(n)};
        bool exact_root = false;
        {
            bool exact = false;
            cpp_int l = floor_times(lambda, root, power_of_ten(2 * n), exact);
            exact_root = exact && om * om == l;
        }
        out.omega[m] = printed(omega_lo, 0);
        if (!exact_root && printed(omega_hi, 0) != out.omega[m])
            out.omega[m] = "undecided at " + std::to_string(n) + " digits";
        cpp_int pi_num(pi_digits);
        cpp_int pi_den = power_of_ten(static_cast<int>(std::string(pi_digits).size()) - 1);
        surd_value f_lo{om * pi_den, 0, 2 * (pi_num + 1) * power_of_ten(n)};
        surd_value f_hi{(om + 1) * pi_den, 0, 2 * pi_num * power_of_ten(n)};
        out.f[m] = printed(f_lo, 0);
        if (printed(f_hi, 0) != out.f[m])
            out.f[m] = "undecided";

        // Disk 1's equation: x2 = 1 - lambda J1 / k1.
        cpp_rational x2a = 1 - centre * j1 / k1;
        cpp_rational x2b = -spread * j1 / k1;
        out.shape[m + 1][1] = printed(over_root(x2a, x2b, q), root);
        // Disk 3's: x3 = k2 x2 / (k2 - lambda J3), rationalised.
        cpp_rational da = k2 - centre * j3;
        cpp_rational db = -spread * j3;
        cpp_rational norm = da * da - db * db * disc;
        cpp_rational x3a, x3b;
        if (norm != 0) {
            // k2 (x2a + x2b r)(da - db r) / norm, r = sqrt(disc).
            x3a = k2 * (x2a * da - x2b * db * disc) / norm;
            x3b = k2 * (x2b * da - x2a * db) / norm;
        } else {
            x3a = -(j1 + j2 * x2a) / j3;
            x3b = -(j2 * x2b) / j3;
        }
        out.shape[m + 1][2] = printed(over_root(x3a, x3b, q), root);
        out.shape[m + 1][0] = format_number(1);
    }
    return out;
}

// floor(omega 10^n) for omega = sqrt(lambda) of mode 2 or 3, with n chosen
// for at least 40 digits: omega lies in [digits, digits + 1) 10^-n.
struct omega_digits {
    cpp_int digits;
    int n;
};

inline omega_digits omega_of(const typed_chain& typed, int mode) {
    const cpp_rational j1 = exact_of(typed[0]), k1 = exact_of(typed[1]), j2 = exact_of(typed[2]),
                       k2 = exact_of(typed[3]), j3 = exact_of(typed[4]);
    const cpp_rational a2 = j1 * j2 * j3;
    const cpp_rational a1 = -(k1 * j2 * j3 + (k1 + k2) * j1 * j3 + k2 * j1 * j2);
    const cpp_rational a0 = k1 * k2 * (j1 + j2 + j3);
    const cpp_rational disc = a1 * a1 - 4 * a2 * a0;
    const cpp_int q = denominator(disc);
    const cpp_int root = numerator(disc) * q;
    const surd_value lambda =
        over_root(-a1 / (2 * a2), cpp_rational(mode == 2 ? -1 : 1) / (2 * a2), q);
    omega_digits o{0, 30};
    for (;; o.n += 40) {
        bool exact = false;
        o.digits =
            boost::multiprecision::sqrt(floor_times(lambda, root, power_of_ten(2 * o.n), exact));
        if (digit_count(o.digits) >= 40)
            return o;
    }
}

// f = omega / (2 pi) of mode 2 or 3 lies within these, with pi from its
// digits above: omega rounded down over pi rounded up, and the other way.
struct frequency_interval {
    cpp_rational lo, hi;
};

inline frequency_interval frequency_of(const typed_chain& typed, int mode) {
    const omega_digits o = omega_of(typed, mode);
    const cpp_int pi_num(pi_digits);
    const cpp_int pi_den = power_of_ten(static_cast<int>(std::string(pi_digits).size()) - 1);
    return {cpp_rational(o.digits * pi_den, 2 * (pi_num + 1) * power_of_ten(o.n)),
            cpp_rational((o.digits + 1) * pi_den, 2 * pi_num * power_of_ten(o.n))};
}

// The printed double of q f for the positive rational q, or a NaN where
// the digits of omega and pi taken leave it open.
inline double printed_multiple(const frequency_interval& f, const cpp_rational& q) {
    auto as_surd = [](const cpp_rational& x) {
        return surd_value{numerator(x), 0, denominator(x)};
    };
    const double lo = printed_double(as_surd(q * f.lo), 0);
    const double hi = printed_double(as_surd(q * f.hi), 0);
    return lo == hi ? lo : std::numeric_limits<double>::quiet_NaN();
}

} // namespace exact_reference

#include "analysis/exact_printing.h"

#include "report/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

using boost::multiprecision::cpp_int;

namespace {

exact_rational power_of(int base, int exponent) {
    cpp_int p = 1;
    for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i)
        p *= base;
    return exponent < 0 ? exact_rational(cpp_int(1), p) : exact_rational(p);
}

exact_rational exact_double(double v) {
    int exponent = 0;
    double significand = std::frexp(v, &exponent);
    cpp_int n = static_cast<long long>(std::ldexp(significand, 53));
    return exact_rational(n) * power_of(2, exponent - 53);
}

// Where the printed 4 digits k (1000 to 9999, or 10000 for the next decade's
// 1000) at decimal exponent e begin: the 18-digit value
// (k - 0.5) 10^(e-3) - 0.5 10^(e-16), which 17 digits round up to the tie
// that 4 digits round up to k.
exact_rational cell_start(int k, int e) {
    if (k == 1000)
        return cell_start(10000, e - 1);
    return exact_rational(cpp_int(2 * k - 1) * cpp_int(10'000'000'000'000LL) - 1, 2) *
           power_of(10, e - 16);
}

// The 4 digits and exponent the report shows for a normal double.
void shown_digits(double v, int& k, int& e) {
    char text[32];
    std::to_chars_result r =
        std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 3);
    *r.ptr = '\0';
    k = (text[0] - '0') * 1000 + (text[2] - '0') * 100 + (text[3] - '0') * 10 + (text[4] - '0');
    e = std::atoi(text + 6);
}

// The double nearest to k 10^(e-3), which prints as k at exponent e.
double decimal_double(int k, int e) {
    char text[32];
    int size = std::snprintf(text, sizeof text, "%de%d", k, e - 3);
    double v = 0;
    std::from_chars_result r = std::from_chars(text, text + size, v);
    if (r.ec == std::errc::result_out_of_range)
        return std::numeric_limits<double>::max(); // 1.798e+308
    return v;
}

printed_number printed_normal(const std::function<int(const exact_rational&)>& above, double near) {
    int k = 0;
    int e = 0;
    shown_digits(near, k, e);
    for (;;) {
        int next = k + 1;
        if (above(cell_start(k, e)) < 0) {
            if (--k < 1000) {
                k = 9999;
                --e;
            }
        } else if (above(cell_start(next, e)) >= 0) {
            if (++k > 9999) {
                k = 1000;
                ++e;
            }
        } else {
            return {decimal_double(k, e), false, false};
        }
    }
}

printed_number printed_subnormal(const std::function<int(const exact_rational&)>& above,
                                 double near) {
    const exact_rational unit = power_of(2, -1074);
    auto n = static_cast<long long>(std::ldexp(std::fabs(near), 1074));
    // Nearest, ties to even.
    for (;;) {
        int low = above((exact_rational(n) - exact_rational(1, 2)) * unit);
        int high = above((exact_rational(n) + exact_rational(1, 2)) * unit);
        if (low < 0 || (low == 0 && n % 2 != 0))
            --n;
        else if (high > 0 || (high == 0 && n % 2 != 0))
            ++n;
        else
            return {std::ldexp(static_cast<double>(n), -1074), false, true};
    }
}

} // namespace

printed_number printed_exactly(const exact_comparison& compare, xdouble near) {
    int sign = compare(exact_rational(0));
    if (sign == 0)
        return {};
    // sign(|x| - t).
    auto above = [&](const exact_rational& t) { return sign > 0 ? compare(t) : -compare(-t); };
    printed_number p;
    double estimate = std::fabs(to_double(near));
    if (above(exact_double(std::numeric_limits<double>::max())) > 0) {
        p = {std::numeric_limits<double>::infinity(), true, false};
    } else if (above(exact_double(std::numeric_limits<double>::min())) < 0) {
        p = printed_subnormal(above, std::fmin(estimate, std::numeric_limits<double>::min()));
    } else {
        if (!(estimate >= std::numeric_limits<double>::min()))
            estimate = std::numeric_limits<double>::min();
        if (!(estimate <= std::numeric_limits<double>::max()))
            estimate = std::numeric_limits<double>::max();
        p = printed_normal(above, estimate);
    }
    if (sign < 0)
        p.value = -p.value;
    return p;
}

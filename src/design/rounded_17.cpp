#include "design/rounded_17.h"

#include "design/rational_pair.h"

#include <cmath>

using boost::multiprecision::cpp_int;

namespace {

constexpr double ten_to_16 = 1e16;
constexpr double ten_to_17 = 1e17;
// Scaling by 10^k from the table keeps both the power and the product in
// the pair's window for |k| up to 90 (10^90 < 2^300).
constexpr int largest_scaling = 90;

// |x| 10^(16 - d) as a pair, its digits' integer part and fraction.
struct scaled_digits {
    bounded_pair y;
    bool in_decade = false;
};

// One attempt at decimal exponent d: 1 when d is too small, -1 too large,
// 0 when the digits are found, 2 when the bound leaves them open.
int digits_at(const bounded_pair& magnitude, int d, decimal_17& out) {
    const int k = 16 - d;
    if (k < -largest_scaling || k > largest_scaling)
        return 2;
    const bounded_pair y = magnitude * power_of_ten_pair(k);
    if (!has_bound(y))
        return 2;
    if (y.v.hi < ten_to_16 - 16)
        return -1;
    if (y.v.hi >= ten_to_17 + 16)
        return 1;
    // y.hi is an integer from 10^16 on (its unit is 2 or more), |y.lo| <= 8
    // and g = y.lo + 1/2 rounds by at most 2^-49: the digits are
    // y.hi + floor(g) where g lies clear of an integer by more than y's error,
    // at most (10^17 + 16) y.r, and that rounding.
    const double g = y.v.lo + 0.5;
    const double below = std::floor(g);
    const double gap = std::fmin(g - below, below + 1 - g);
    std::uint64_t digits = static_cast<std::uint64_t>(y.v.hi) + static_cast<std::int64_t>(below);
    int exponent = d;
    if (digits < smallest_17_digits)
        return -1;
    if (digits > largest_17_digits + 1)
        return 1;
    if (digits == largest_17_digits + 1) {
        digits = smallest_17_digits;
        ++exponent;
    }
    out = {digits, exponent, false};
    const double error = (ten_to_17 + 16) * y.r + 0x1p-40;
    return gap > error ? 0 : 2;
}

} // namespace

bool rounded_within_bound(const bounded_pair& x, decimal_17& out, decimal_17& guess) {
    guess = {};
    if (x.v.hi == 0) {
        out = {};
        return x.r == 0; // only an exact 0 is known to be 0
    }
    const bool negative = x.v.hi < 0;
    const bounded_pair magnitude = negative ? -x : x;
    // An estimate: the search below corrects it by a decade either way.
    // From hi = m 2^e, m in [1/2, 1): log2 hi = e - 1 + log2(2m), and
    // 2m - 1 lies within 0.09 of log2(2m).
    int e = 0;
    const double m = std::frexp(magnitude.v.hi, &e);
    int d = static_cast<int>(std::floor((e - 1 + (2 * m - 1)) * 0.30102999566398120));
    guess = {smallest_17_digits, d, negative};
    if (!std::isfinite(magnitude.v.hi))
        return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        decimal_17 found;
        const int step = digits_at(magnitude, d, found);
        if (step == 0 || step == 2) {
            if (step == 2 && found.digits == 0)
                return false;
            found.negative = negative;
            guess = found;
            if (step == 0)
                out = found;
            return step == 0 && has_bound(x);
        }
        d += step;
        guess.exponent = d;
    }
    return false;
}

namespace {

cpp_int ten_to(int n) {
    return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(n));
}

// Where the digits D at exponent d begin: (D - 1/2) 10^(d - 16), which
// rounds half away from zero to D.
exact_fraction cell_start(std::uint64_t digits, int d) {
    exact_fraction t{cpp_int(2 * digits - 1), 2};
    if (d >= 16)
        t.n *= ten_to(d - 16);
    else
        t.d *= ten_to(16 - d);
    return t;
}

} // namespace

decimal_17 rounded_exactly(const exact_comparison& compare, decimal_17 guess) {
    const int sign = compare(exact_fraction{0, 1});
    if (sign == 0)
        return {};
    // sign(|x| - t).
    auto above = [&](const exact_fraction& t) {
        return sign > 0 ? compare(t) : -compare(exact_fraction{-t.n, t.d});
    };
    auto at_or_above = [&](std::uint64_t digits, int d) {
        return above(cell_start(digits, d)) >= 0;
    };
    int d = guess.exponent;
    while (!at_or_above(smallest_17_digits, d))
        --d;
    while (at_or_above(smallest_17_digits, d + 1))
        ++d;
    // The largest digits whose cell starts at or below |x|: by doubling steps
    // from the guess, then halving.
    std::uint64_t start = guess.exponent == d && guess.digits >= smallest_17_digits
                              ? guess.digits
                              : smallest_17_digits;
    std::uint64_t yes = smallest_17_digits;
    std::uint64_t no = largest_17_digits + 1;
    std::uint64_t step = 1;
    if (at_or_above(start, d)) {
        yes = start;
        while (yes + step <= largest_17_digits && at_or_above(yes + step, d)) {
            yes += step;
            step *= 2;
        }
        no = std::min(yes + step, largest_17_digits + 1);
    } else {
        no = start;
        while (no - step > smallest_17_digits && !at_or_above(no - step, d)) {
            no -= step;
            step *= 2;
        }
        yes = std::max(no - step, smallest_17_digits);
    }
    while (no - yes > 1) {
        const std::uint64_t mid = yes + (no - yes) / 2;
        if (at_or_above(mid, d))
            yes = mid;
        else
            no = mid;
    }
    return {yes, d, sign < 0};
}

namespace {

// sign(v - t) for a double v, exactly.
int compare_double(double v, const exact_fraction& t) {
    const dyadic x = exact_value(v);
    cpp_int left = x.m * t.d;
    cpp_int right = t.n;
    if (x.e >= 0)
        left <<= x.e;
    else
        right <<= -x.e;
    return left.compare(right) > 0 ? 1 : (left == right ? 0 : -1);
}

} // namespace

decimal_17 decimal_of(double v) {
    return rounded_17(exact_pair(v), [v](const exact_fraction& t) { return compare_double(v, t); });
}

#include "analysis/positive/exact_printing.h"

#include "analysis/positive/printed_decimal.h"
#include "report/number_field.h"
#include "report/number_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

using boost::multiprecision::cpp_int;

namespace {

using number_field::first_rounding_digits;
using number_field::power_of_ten;
using number_field::significant_digits;

// The field's digits k as an integer, from 1000 to 9999 for 4 digits.
constexpr int smallest_shown = static_cast<int>(power_of_ten(significant_digits - 1));
constexpr int largest_shown = static_cast<int>(power_of_ten(significant_digits) - 1);
// The place of the first rounding's last digit, below that of the shown
// digits' last: 10^13 for 17 digits of which 4 are shown.
constexpr long long first_rounding_step = power_of_ten(first_rounding_digits - significant_digits);

cpp_int power_of(int base, int exponent) {
    if (base == 2)
        return power_of_two(static_cast<unsigned>(exponent));
    return boost::multiprecision::pow(cpp_int(base), static_cast<unsigned>(exponent));
}

// t times base^exponent.
exact_fraction scaled(exact_fraction t, int base, int exponent) {
    if (exponent >= 0)
        t.n *= power_of(base, exponent);
    else
        t.d *= power_of(base, -exponent);
    return t;
}

exact_fraction exact_double(double v) {
    dyadic x = exact_value(v);
    return scaled({x.m, 1}, 2, x.e);
}

// Where the printed digits k (smallest_shown to largest_shown, or
// largest_shown + 1 for the next decade's smallest_shown) at decimal
// exponent e begin: with 4 digits of 17, the 18-digit value
// (k - 0.5) 10^(e-3) - 0.5 10^(e-16), which the first rounding rounds up to
// the tie that the second rounds up to k.
exact_fraction cell_start(int k, int e) {
    if (k == smallest_shown)
        return cell_start(largest_shown + 1, e - 1);
    return scaled({cpp_int(2 * k - 1) * cpp_int(first_rounding_step) - 1, 2}, 10,
                  e - (first_rounding_digits - 1));
}

// The cells of the format in one increasing sequence: digits k at
// exponent e.
constexpr long long cells_per_decade = largest_shown - smallest_shown + 1;
static_assert(cells_per_decade == 9 * power_of_ten(significant_digits - 1));
long long cell_index(int k, int e) {
    return static_cast<long long>(e) * cells_per_decade + (k - smallest_shown);
}
int cell_digits(long long index) {
    long long k = index % cells_per_decade;
    return static_cast<int>(k < 0 ? k + cells_per_decade : k) + smallest_shown;
}
int cell_exponent(long long index) {
    long long e = index / cells_per_decade;
    return static_cast<int>(index % cells_per_decade < 0 ? e - 1 : e);
}

// The largest i in [lo, hi] for which holds(i), where holds is true up to
// some i and false after, and true at lo: by doubling steps from a guess,
// then halving, so that a poor guess costs few comparisons.
template <class Holds>
long long last_holding(long long lo, long long hi, long long guess, Holds holds) {
    guess = std::clamp(guess, lo, hi);
    long long yes = lo;
    long long no = hi + 1;
    long long step = 1;
    if (holds(guess)) {
        yes = guess;
        while (yes + step <= hi && holds(yes + step)) {
            yes += step;
            step *= 2;
        }
        no = std::min(yes + step, hi + 1);
    } else {
        no = guess;
        while (no - step > lo && !holds(no - step)) {
            no -= step;
            step *= 2;
        }
        yes = std::max(no - step, lo);
    }
    while (no - yes > 1) {
        long long mid = yes + (no - yes) / 2;
        if (holds(mid))
            yes = mid;
        else
            no = mid;
    }
    return yes;
}

// The cell of a normal double's first shown digits of those of the first
// rounding: the cell the report shows or the one below it, where the search
// for the exact value's cell begins.
long long starting_cell(double v) {
    const seventeen_digits d = seventeen_digits_of(v);
    int k = 0;
    for (int i = 0; i < significant_digits; ++i)
        k = k * 10 + (d.digit[i] - '0');
    return cell_index(k, d.decimal);
}

printed_number printed_normal(const exact_comparison& above, double near) {
    // From the cell of 1e-308, below the smallest normal double, to that of
    // 9.999e+308, beyond the largest.
    long long index = last_holding(
        cell_index(smallest_shown, -308), cell_index(largest_shown, 308), starting_cell(near),
        [&](long long i) { return above(cell_start(cell_digits(i), cell_exponent(i))) >= 0; });
    return {decimal_double(cell_digits(index), cell_exponent(index)), false, false};
}

printed_number printed_subnormal(const exact_comparison& above, double near) {
    const cpp_int two_units = power_of(2, 1075);
    auto midpoint_below = [&](long long n) { // (n - 1/2) 2^-1074
        return exact_fraction{cpp_int(2 * n - 1), two_units};
    };
    // The largest n with (n - 1/2) 2^-1074 <= |x| is the nearest, a tie
    // taken up; the tie then goes to the even neighbour.
    long long n = last_holding(0, 1LL << 52, std::llround(std::ldexp(near, 1074)),
                               [&](long long i) { return above(midpoint_below(i)) >= 0; });
    if (n % 2 != 0 && above(midpoint_below(n)) == 0)
        --n;
    return {std::ldexp(static_cast<double>(n), -1074), false, true};
}

} // namespace

printed_number printed_exactly(const exact_comparison& compare, xdouble near) {
    int sign = compare(exact_fraction{0, 1});
    if (sign == 0)
        return {};
    // sign(|x| - t).
    auto above = [&](const exact_fraction& t) {
        return sign > 0 ? compare(t) : -compare(exact_fraction{-t.n, t.d});
    };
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

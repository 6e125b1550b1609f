// The digit test given made-up values and bounds around the boundaries of
// the number format: when it decides, every value within the bound must
// print as it says, judged by the reference of integer square roots; where
// the bound lies far from every boundary it must decide.

#include "analysis/positive/bounded_printing.h"
#include "exact_reference.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using boost::multiprecision::cpp_int;
using rational = boost::multiprecision::cpp_rational;

rational power_of(int base, int exponent) {
    cpp_int p =
        boost::multiprecision::pow(cpp_int(base), static_cast<unsigned>(std::abs(exponent)));
    return exponent < 0 ? rational(cpp_int(1), p) : rational(p);
}

rational exact_of(xdouble x) {
    return exact_reference::exact_of(x.m) * power_of(2, x.e);
}

// A value near x with its own exponent: x's leading bits.
xdouble near(const rational& x) {
    const rational magnitude = x < 0 ? rational(-x) : x;
    int k =
        static_cast<int>(msb(numerator(magnitude))) - static_cast<int>(msb(denominator(magnitude)));
    double m = static_cast<double>(rational(x / power_of(2, k)));
    return normalised(m, k);
}

// What the report prints for an exact value, and whether it lies beyond
// the largest double or below the smallest normal one.
struct shown {
    std::string field;
    bool above = false;
    bool below = false;
};

shown exactly_shown(const rational& x) {
    exact_reference::surd_value s{numerator(x), 0, denominator(x)};
    const rational magnitude = x < 0 ? rational(-x) : x;
    const rational largest = exact_reference::exact_of(std::numeric_limits<double>::max());
    const rational smallest = exact_reference::exact_of(std::numeric_limits<double>::min());
    return {exact_reference::printed(s, 0), magnitude > largest,
            magnitude != 0 && magnitude < smallest};
}

// Whether the digit test decides is a matter of cost: left undecided, the
// value is printed by the exact path and prints alike. A decision must
// print every value within the bound alike; where the bound is narrow
// (2^-45 to 2^-30, far below any cost cut-off that keeps most values fast)
// and 4 bounds from every boundary, the test must decide. A bound of 2^-21
// lies near such a cut-off: either answer is right there.
struct digit_case {
    std::string what;
    rational boundary; // where the printed digits change
    double offset;     // the value lies at boundary (1 + offset r)
    double r;
    bool must_decide;
};

// A boundary of the 4-digit rounding through 17 digits, k at decimal
// exponent e: (k - 0.5) 10^(e - 3) - 0.5 10^(e - 16).
rational cell_boundary(int k, int e) {
    return (rational(2 * k - 1, 2) - rational(1, 2) * power_of(10, -13)) * power_of(10, e - 3);
}

std::vector<digit_case> cases() {
    std::vector<digit_case> out;
    const double offsets[] = {-0.5, 0.5, -0.9, 0.9, -4, 4, 0};
    const double bounds[] = {0x1p-21, 0x1p-30, 0x1p-45, 0x1p-52};
    // Decimal exponents where a power of ten is an exact double, where none
    // is, and beyond the range of doubles.
    const int exponents[] = {0, 5, -7, 21, -20, 25, 100, -200, 300, -307, 400, -400, 1000};
    const int digits[] = {1235, 1000, 9999, 5001};
    for (int e : exponents)
        for (int k : digits)
            for (double r : bounds)
                for (double f : offsets) {
                    char what[96];
                    std::snprintf(what, sizeof what,
                                  "%d.5 boundary at 1e%d, offset %g bounds of %g", k, e, f, r);
                    out.push_back({what, cell_boundary(k, e), f, r,
                                   std::fabs(f) >= 4 && r >= 0x1p-45 && r <= 0x1p-30});
                }
    // The ends of the range: the largest double, 2^1024 just beyond it, the
    // smallest normal double, and values wholly beyond or below.
    const rational largest = exact_reference::exact_of(std::numeric_limits<double>::max());
    const rational smallest = exact_reference::exact_of(std::numeric_limits<double>::min());
    for (double r : bounds)
        for (double f : offsets) {
            out.push_back({"the largest double", largest, f, r, false});
            out.push_back({"2^1024", power_of(2, 1024), f, r, false});
            out.push_back({"the smallest normal double", smallest, f, r, false});
            out.push_back(
                {"2^-1022 less one least subnormal", smallest - power_of(2, -1074), f, r, false});
        }
    out.push_back({"wholly beyond the largest double", power_of(2, 1030), 0, 0x1p-30, true});
    out.push_back({"wholly below the normal range", power_of(2, -1040) * 3, 0, 0x1p-40, true});
    out.push_back({"far from any boundary", rational(123, 100), 0, 0x1p-40, true});
    out.push_back(
        {"far from any boundary, large", rational(123, 100) * power_of(10, 250), 0, 0x1p-40, true});
    return out;
}

void check(const digit_case& c, double sign) {
    const rational target = c.boundary * (1 + rational(c.offset) * rational(c.r)) * rational(sign);
    bounded x{near(target), c.r};
    const std::string what = (sign < 0 ? "minus " : "") + c.what;
    printed_number out;
    if (!printed_within_bound(x, out)) {
        EXPECT_FALSE(c.must_decide) << what << ": left undecided";
        return;
    }
    std::string field = format_number(out.value);
    const rational v = exact_of(x.v);
    const rational r = rational(c.r);
    const rational ends[] = {v, v * (1 - r), v * (1 + r)};
    for (const rational& end : ends) {
        shown truth = exactly_shown(end);
        EXPECT_EQ(field, truth.field) << what << ": a value within the bound prints otherwise";
        EXPECT_EQ(out.above_range, truth.above) << what << ": the note beyond the range";
        EXPECT_EQ(out.below_normal, truth.below) << what << ": the note below the range";
    }
}

TEST(DigitTest, DecidesOnlyWhereEveryValueWithinTheBoundPrintsAlike) {
    for (const digit_case& c : cases())
        for (double sign : {1.0, -1.0})
            check(c, sign);
}

// An exact 0 prints 0; a 0 with a bound is not known to be 0.
TEST(DigitTest, ZeroIsDecidedOnlyWhereExact) {
    printed_number out;
    EXPECT_TRUE(printed_within_bound(bounded{{0, 0}, 0}, out));
    EXPECT_EQ(out.value, 0.0);
    EXPECT_FALSE(printed_within_bound(bounded{{0, 0}, 0x1p-40}, out));
}

} // namespace

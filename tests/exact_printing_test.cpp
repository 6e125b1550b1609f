// The exact decision of printed digits for a value known only through
// comparisons, from estimates good and poor.

#include "analysis/positive/exact_printing.h"
#include "report/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using boost::multiprecision::cpp_int;

// Builds the only view of x that printed_exactly gets: asked about a fraction f, it answers -1
// when x lies below f, 0 when x equals it and 1 when x lies above it.
exact_comparison comparing_with(const exact_rational& x) {
    return [x](const exact_fraction& f) {
        // Turning f into an exact_rational keeps the comparison free of rounding at any magnitude.
        const exact_rational t(f.n, f.d);
        return x.compare(t) < 0 ? -1 : (x == t ? 0 : 1);
    };
}

// Gives 2^n exactly for either sign of n; for a negative n the shift builds the denominator, so n
// = -3 gives 1/8.
exact_rational power_of_two(int n) {
    return n >= 0 ? exact_rational(cpp_int(1) << n) : exact_rational(cpp_int(1), cpp_int(1) << -n);
}

// Strips the leading blanks of the padded field so that each case compares its digits alone.
std::string shown(const printed_number& p) {
    std::string field = format_number(p.value);
    return field.substr(field.find_first_not_of(' '));
}

// One exact value, an estimate that may lie far from it, and the printing and both range notes
// expected from them.
struct decision_case {
    const char* what;
    exact_rational x;
    // The estimate is only a starting point: the poor ones, such as 1e-300 for 1/64 or 0.0, must
    // still lead to the digits of x.
    double estimate;
    const char* printed;
    bool above_range;
    bool below_normal;
};

TEST(ExactPrinting, DecidesFromGoodAndPoorEstimates) {
    const exact_rational tie(1, 64); // 0.015625
    const exact_rational smallest_normal = power_of_two(-1022);
    // Each row pairs its exact value with an estimate; the poor ones show that only x decides the
    // printed digits.
    const decision_case cases[] = {
        {"a tie, near estimate", tie, 0.015625, "0.01563", false, false},
        {"a tie, poor estimate", tie, 1e-300, "0.01563", false, false},
        // 17 digits first: just below the tie still rounds up, below the
        // 18-digit boundary under it not.
        {"just below a tie", tie - power_of_two(-200), 0.015625, "0.01563", false, false},
        {"below its 18-digit boundary", tie - exact_rational(6, cpp_int("10000000000000000000")),
         0.015625, "0.01562", false, false},
        {"a negative tie", -exact_rational(9, 32), -0.28, "-0.2813", false, false},
        {"an 18-digit boundary",
         exact_rational(cpp_int("999949999999999995"), cpp_int("100000000000000000000")), 1e300,
         "0.01", false, false},
        {"just under it",
         exact_rational(cpp_int("9999499999999999949"), cpp_int("1000000000000000000000")), 0.01,
         "0.009999", false, false},
        {"exactly 0", exact_rational(0), 5.0, "0", false, false},
        {"the largest double", exact_rational(cpp_int(std::numeric_limits<double>::max())), 1.0,
         "1.798e+308", false, false},
        {"beyond it", exact_rational(cpp_int(std::numeric_limits<double>::max())) + 1, 1.0, "1.#IO",
         true, false},
        {"the smallest normal double", smallest_normal, 1e-300, "2.225e-308", false, false},
        {"just below it", smallest_normal - power_of_two(-1100), 1.0, "2.225e-308", false, true},
        {"a subnormal tie, to even", power_of_two(-1074) * exact_rational(5, 2), 1e-320,
         "9.881e-324", false, true},
        {"a subnormal tie, to even, up", power_of_two(-1074) * exact_rational(7, 2), 1e-310,
         "1.976e-323", false, true},
        {"below half the least subnormal", power_of_two(-1076), 0.0, "0", false, true},
    };
    for (const decision_case& c : cases) {
        // The result comes from the comparisons alone, so the estimate can move the search but not
        // its outcome.
        printed_number p = printed_exactly(comparing_with(c.x), to_xdouble(c.estimate));
        EXPECT_EQ(shown(p), c.printed) << c.what;
        EXPECT_EQ(p.above_range, c.above_range) << c.what;
        EXPECT_EQ(p.below_normal, c.below_normal) << c.what;
    }
}

} // namespace

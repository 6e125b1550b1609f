// Printed numbers on the bounded and the exact path, and numbers derived
// from a frequency (q f, critical speeds 60 f / n), against the exact
// reference: the digits of the exact value rounded to 17 significant digits,
// then to 4, both half away from zero.

#include "analysis/positive/positive_chain.h"
#include "analysis/positive/positive_solution.h"
#include "analysis/solved_chain.h"
#include "exact_reference.h"
#include "judged_chain.h"
#include "typed_chain.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

// Chains of the tool's families: ordinary, on ties or within units in the
// last place of one (only the exact chain decides their digits), and at the
// ends of the double range.
const typed_chain chains[] = {
    {2, 1000, 3, 2000, 4},
    {2, 1000, 4, 3000, 1},
    {12.5, 2.4e6, 3.1, 8.7e5, 45},
    {1, 1, 1, 1e-11, 1},
    {0.25, 3, 0.25, 3, 10},
    {100, 5, 100, 1, 16},
    {1.25, 2, 5, 1, 4},
    {0.75, 4, 2, 5, 0.5},
    {1, 2.84765625, 1, 2.84765625, 1},
    {0.25, 5, 100, 2000, 100},
    {1, 17.44315225, 1, 17.44315225, 1},
    // f beyond the largest double, and below the smallest normal one.
    {4.9e-324, 1e308, 4.9e-324, 1e308, 4.9e-324},
    {1e308, 4.9e-324, 1e308, 4.9e-324, 1e308},
};

std::string bits_of(const printed_number& p) {
    char text[96];
    std::snprintf(text, sizeof text, "%a (%016llx)%s%s", p.value,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(p.value)),
                  p.above_range ? " above range" : "", p.below_normal ? " below normal" : "");
    return text;
}

TEST(PrintedNumber, HoldsTheSameBitsOnTheBoundedAndTheExactPath) {
    for (const typed_chain& c : chains) {
        const positive_chain_modes fast = solve_positive_chain(chain_of(c));
        const positive_chain_modes exact = solve_positive_chain_exactly(chain_of(c));
        for (int m = 0; m < 2; ++m) {
            EXPECT_EQ(bits_of(fast.omega[m]), bits_of(exact.omega[m])) << chain_text(c);
            EXPECT_EQ(bits_of(fast.f_hz[m]), bits_of(exact.f_hz[m])) << chain_text(c);
        }
        for (int m = 0; m < 3; ++m)
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(bits_of(fast.shape[m][i]), bits_of(exact.shape[m][i]))
                    << chain_text(c) << " mode " << m + 1 << " disk " << i + 1;
    }
}

// The printed decimal, not the computed double: 3.559, not 3.5588127...
TEST(PrintedNumber, HoldsThePrintedDecimal) {
    const positive_chain_modes fast = solve_positive_chain(chain_of({2, 1000, 3, 2000, 4}));
    EXPECT_EQ(fast.f_hz[0].value, 3.559);
}

// A positive chain of the table, a q and the reference's printed q f.
struct multiple_case {
    typed_chain chain;
    int mode;
    rational_factor q;
};

double reference_multiple(const multiple_case& c) {
    return exact_reference::printed_multiple(
        exact_reference::frequency_of(c.chain, c.mode),
        cpp_rational(cpp_int(c.q.numerator), cpp_int(c.q.denominator)));
}

std::string case_text(const multiple_case& c) {
    return chain_text(c.chain) + ", mode " + std::to_string(c.mode) +
           ", q = " + std::to_string(c.q.numerator) + " / " + std::to_string(c.q.denominator);
}

// The printed number the reference gives for a value of a positive chain
// that it printed as v: never 0 exactly, even where it rounds to 0.
printed_number expected_of(double v) {
    return {v, std::isinf(v), v < std::numeric_limits<double>::min()};
}

// Both paths of the code against the reference, bit for bit.
void expect_multiple(const multiple_case& c) {
    const double truth = reference_multiple(c);
    ASSERT_FALSE(std::isnan(truth)) << "the reference leaves open " << case_text(c);
    const std::string expected = bits_of(expected_of(truth));
    positive_solution fast(chain_of(c.chain));
    positive_solution exact(chain_of(c.chain), false);
    EXPECT_EQ(bits_of(fast.frequency_multiple(c.mode, c.q)), expected) << case_text(c);
    EXPECT_EQ(bits_of(exact.frequency_multiple(c.mode, c.q)), expected) << case_text(c);
}

// Orders n of critical speeds (60 / n) and other factors: exact as doubles
// or not, with a numerator or denominator beyond 2^53, very large or small.
const rational_factor factors[] = {
    {120, 1},
    {60, 1},
    {40, 3},
    {5, 1},
    {4, 1},
    {15, 1},
    {60, 7},
    {1, 1},
    {1, 3},
    {(std::uint64_t{1} << 60) + 1, 3},
    {7, (std::uint64_t{1} << 62) + 5},
    {std::uint64_t(-1), 1},
    {1, std::uint64_t(-1)},
};

TEST(FrequencyMultiple, PrintsTheExactDigitsOnBothPaths) {
    for (const typed_chain& c : chains)
        for (int mode = 2; mode <= 3; ++mode)
            for (const rational_factor& q : factors)
                expect_multiple({c, mode, q});
}

// The boundary above the cell of 4 digits k at decimal exponent e: below
// it the first rounding ends in 4999..., at and above it rounds to the tie
// that the second rounding takes up to k + 1.
cpp_rational upper_boundary(double printed) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3e", printed);
    const int k =
        (text[0] - '0') * 1000 + (text[2] - '0') * 100 + (text[3] - '0') * 10 + (text[4] - '0');
    const int e = std::atoi(text + 6);
    cpp_rational b((2 * (k + 1) - 1) * exact_reference::power_of_ten(13) - 1, 2);
    const int scale = e - 16;
    if (scale >= 0)
        return b * exact_reference::power_of_ten(scale);
    return b / exact_reference::power_of_ten(-scale);
}

// The convergents n / d of x's continued fraction with both parts below
// 2^64 that lie within 1e-25 of x, relative to it, but farther than the
// reference's own uncertainty: consecutive ones lie on either side of x.
std::vector<rational_factor> close_factors(const cpp_rational& x) {
    std::vector<rational_factor> out;
    const cpp_int limit = cpp_int(1) << 64;
    cpp_int h0 = 0, h1 = 1, k0 = 1, k1 = 0;
    cpp_rational r = x;
    for (int i = 0; i < 200; ++i) {
        const cpp_int a = numerator(r) / denominator(r);
        const cpp_int h = a * h1 + h0;
        const cpp_int k = a * k1 + k0;
        if (h >= limit || k >= limit)
            break;
        h0 = h1, h1 = h, k0 = k1, k1 = k;
        const cpp_rational off = abs(cpp_rational(h, k) - x) / x;
        if (off < cpp_rational(1, exact_reference::power_of_ten(25)) &&
            off > cpp_rational(1, exact_reference::power_of_ten(34)))
            out.push_back({h.convert_to<std::uint64_t>(), k.convert_to<std::uint64_t>()});
        const cpp_rational rest = r - a;
        if (rest == 0)
            break;
        r = 1 / rest;
    }
    return out;
}

// q f within 1e-25 of a boundary of the double rounding, on each side:
// no bound of the computed value decides these, only the exact chain.
TEST(FrequencyMultiple, DecidesValuesThatStraddleARoundingBoundary) {
    int straddled = 0;
    for (const typed_chain& c : {chains[0], chains[1], chains[2], chains[4], chains[8]})
        for (int mode = 2; mode <= 3; ++mode) {
            const exact_reference::frequency_interval f = exact_reference::frequency_of(c, mode);
            // The boundary above the critical speed of order 4.5.
            const double speed = exact_reference::printed_multiple(f, cpp_rational(40, 3));
            const cpp_rational boundary = upper_boundary(speed);
            const std::vector<rational_factor> qs = close_factors(boundary / ((f.lo + f.hi) / 2));
            ASSERT_GE(qs.size(), 2u) << chain_text(c);
            std::vector<double> printed;
            for (const rational_factor& q : qs) {
                expect_multiple({c, mode, q});
                printed.push_back(reference_multiple({c, mode, q}));
            }
            // Consecutive convergents fall in the cells on either side.
            for (std::size_t i = 1; i < printed.size(); ++i)
                if (printed[i] != printed[i - 1])
                    ++straddled;
        }
    EXPECT_GE(straddled, 10);
}

// The order given as the rational it is meant: 4.5 is 9 / 2, 60 / 4.5 is
// not a double.
TEST(CriticalSpeed, IsSixtyFOverTheOrder) {
    const typed_chain c = {2, 1000, 3, 2000, 4};
    solved_chain solved(chain_of(c));
    const exact_reference::frequency_interval f = exact_reference::frequency_of(c, 2);
    const rational_factor orders[] = {{1, 2}, {1, 1}, {9, 2}, {4, 1}, {7, 1}, {12, 1}, {15, 1}};
    for (const rational_factor& n : orders) {
        const double truth = exact_reference::printed_multiple(
            f, cpp_rational(60) * cpp_rational(cpp_int(n.denominator), cpp_int(n.numerator)));
        EXPECT_EQ(bits_of(critical_speed(solved, 2, n)), bits_of(expected_of(truth)))
            << "order " << n.numerator << " / " << n.denominator;
    }
    // From the printed 3.559 Hz the order 4 would give 53.39 and 7 30.51.
    EXPECT_EQ(format_number(critical_speed(solved, 2, {4, 1}).value), format_number(53.38));
    EXPECT_EQ(format_number(critical_speed(solved, 2, {7, 1}).value), format_number(30.5));
}

// A chain that is not positive: q times the computed f, in doubles.
TEST(FrequencyMultiple, IsComputedInDoublesForAChainThatIsNotPositive) {
    solved_chain solved(chain_of({1, 1, 1, 0, 1}));
    const double f3 = solved.results().frequency[3].value;
    ASSERT_NE(f3, 0);
    EXPECT_EQ(solved.frequency_multiple(3, {60, 7}).value, (60.0 / 7.0) * f3);
}

} // namespace

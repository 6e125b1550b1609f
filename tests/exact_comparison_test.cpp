// The exact comparisons of a chain's numbers with a boundary: at exact
// equality, and for frequencies within 1e-70 of one, where only pi taken to
// enough digits decides.

#include "analysis/positive/exact_chain.h"
#include "exact_reference.h"
#include "typed_chain.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using boost::multiprecision::cpp_int;

struct surd_case {
    int a, b, root;
    int sign;
};

TEST(ExactComparison, SignOfASurdAtAndNearEquality) {
    const surd_case cases[] = {
        {3, -1, 9, 0},  {-3, 1, 9, 0},  {6, -2, 9, 0}, {3, -1, 10, -1}, {3, -1, 8, 1},
        {-3, 1, 10, 1}, {-3, 1, 8, -1}, {0, 1, 0, 0},  {0, 0, 5, 0},    {2, 3, 0, 1},
        {5, 0, 7, 1},   {0, -1, 2, -1}, {0, 1, 2, 1},  {-4, -1, 3, -1}, {4, 1, 3, 1},
    };
    for (const surd_case& c : cases)
        EXPECT_EQ(sign_of_surd(c.a, c.b, c.root), c.sign)
            << c.a << " + " << c.b << " sqrt(" << c.root << ")";
}

exact_chain exact_of(const typed_chain& typed) {
    return exact_chain_of(chain_of(typed));
}

cpp_int power_of_ten(int n) {
    return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(n));
}

// n / d moved by one part in 10^70 of 1 either way.
exact_fraction moved(const cpp_int& n, const cpp_int& d, int direction) {
    return {n * power_of_ten(70) + direction * d, d * power_of_ten(70)};
}

TEST(ExactComparison, ShapesAndOmegasAtExactEquality) {
    // Mode 3's disk 3 is exactly 1/64.
    exact_chain c = exact_of({0.25, 3, 0.25, 3, 10});
    EXPECT_EQ(compare_shape(c, 3, 3, {1, 64}), 0);
    EXPECT_EQ(compare_shape(c, 3, 3, {2, 128}), 0); // not in lowest terms
    EXPECT_EQ(compare_shape(c, 3, 3, moved(1, 64, 1)), -1);
    EXPECT_EQ(compare_shape(c, 3, 3, moved(1, 64, -1)), 1);
    EXPECT_EQ(compare_shape(c, 2, 1, {1, 1}), 0);
    // omega2 is exactly 27/16 = sqrt(k) for unit inertias and k = (27/16)^2.
    exact_chain unit = exact_of({1, 2.84765625, 1, 2.84765625, 1});
    EXPECT_EQ(compare_omega(unit, 2, {27, 16}), 0);
    EXPECT_EQ(compare_omega(unit, 2, moved(27, 16, 1)), -1);
    EXPECT_EQ(compare_omega(unit, 2, moved(27, 16, -1)), 1);
    EXPECT_EQ(compare_omega(unit, 2, {-27, 16}), 1);
}

// Unit inertias and stiffnesses: lambda2 = 1 and lambda3 = 3, so f2 = 1 / (2 pi)
// and f3 = sqrt(3) / (2 pi). Bounds of those within 1e-100 from pi's digits
// and sqrt(3)'s, then moved by 1e-70.
TEST(ExactComparison, FrequenciesWithin1e70OfABoundary) {
    exact_chain c = exact_of({1, 1, 1, 1, 1});
    const std::string digits = exact_reference::pi_digits;
    const int places = static_cast<int>(digits.size()) - 1;
    const cpp_int pi_low(digits); // pi within pi_low and pi_low + 1 over 10^places
    const cpp_int scale = power_of_ten(places);
    const cpp_int root3_low =
        boost::multiprecision::sqrt(cpp_int(3 * scale * scale)); // over 10^places
    struct frequency_bounds {
        int mode;
        cpp_int low_n, low_d, high_n, high_d; // f within low_n / low_d and high_n / high_d
    };
    const frequency_bounds bounds[] = {
        {2, scale, 2 * (pi_low + 1), scale, 2 * pi_low},
        {3, root3_low, 2 * (pi_low + 1), root3_low + 1, 2 * pi_low},
    };
    for (const frequency_bounds& b : bounds) {
        EXPECT_EQ(compare_frequency(c, b.mode, moved(b.high_n, b.high_d, 1)), -1)
            << "f" << b.mode << " just above";
        EXPECT_EQ(compare_frequency(c, b.mode, moved(b.low_n, b.low_d, -1)), 1)
            << "f" << b.mode << " just below";
    }
}

} // namespace

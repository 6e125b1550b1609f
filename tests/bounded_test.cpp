// Each bounded operation's bound against its operands moved anywhere within
// theirs, exact 0 and 0 with a bound among them: the exact results, in
// rationals, must lie within the result's bound, or the result has none.

#include "analysis/positive/bounded.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using boost::multiprecision::cpp_int;
using rational = boost::multiprecision::cpp_rational;

rational exact_of(double v) {
    int exponent = 0;
    double significand = std::frexp(v, &exponent);
    cpp_int n = static_cast<long long>(std::ldexp(significand, 53));
    exponent -= 53;
    if (exponent >= 0)
        return rational(cpp_int(n << exponent));
    return rational(n, cpp_int(1) << -exponent);
}

rational exact_of(xdouble v) {
    rational m = exact_of(v.m);
    if (v.e >= 0)
        return m * rational(cpp_int(1) << v.e);
    return m / rational(cpp_int(1) << -v.e);
}

rational abs_of(const rational& x) {
    return x.sign() < 0 ? rational(-x) : x;
}

// An operand as the test gives it: value and bound, and the values it
// stands for. A 0 with a bound stands for small values of either sign.
struct operand {
    double v;
    double r;
};

std::vector<rational> moved_within(const operand& a, double scale_of_others) {
    const rational v = exact_of(a.v);
    if (a.v == 0) {
        if (a.r == 0)
            return {rational(0)};
        // Nothing bounds it: any small value.
        rational small = exact_of(scale_of_others) / 1000;
        return {rational(0), small, rational(-small)};
    }
    if (!(a.r < useless_bound))
        return {v, v * 2, v / 3, rational(-v)};
    const rational r = exact_of(a.r);
    return {v, v * (1 - r), v * (1 + r), v * (1 - r / 2)};
}

std::string text(const operand& a) {
    char s[80];
    std::snprintf(s, sizeof s, "%.17g (bound %.3g)", a.v, a.r);
    return s;
}

// Whether x lies within c (1 - r) and c (1 + r).
bool within(const rational& x, const rational& c, double r) {
    return abs_of(x - c) <= abs_of(c) * exact_of(r);
}

template <class N> N number(double v) {
    if constexpr (std::is_same_v<N, double>)
        return v;
    else
        return to_xdouble(v);
}

// Operands of every kind: exact, with small and large bounds, 0 exact and
// 0 with a bound or with none, of either sign and far apart in size.
const std::vector<operand> operands = {
    {1.5, 0},     {1.5, 0x1p-40},  {-3.25, 0x1p-30}, {3.25, 0x1p-30},    {1e-5, 0x1p-45},
    {7e4, 0},     {-2.0, 0x1p-20}, {0.0, 0},         {0.0, 0x1p-50},     {0.0, no_bound()},
    {1e-9, 0.01}, {5.0, 0.2},      {-1.0, 0},        {1.0 + 0x1p-52, 0}, {2.5, no_bound()},
};

template <class N>
void check_binary(const char* name, std::function<rational(rational, rational)> exact,
                  std::function<bounded_number<N>(bounded_number<N>, bounded_number<N>)> op,
                  bool divides) {
    for (const operand& a : operands) {
        for (const operand& b : operands) {
            if (divides && b.v == 0)
                continue;
            bounded_number<N> c = op({number<N>(a.v), a.r}, {number<N>(b.v), b.r});
            if (!(c.r < useless_bound))
                continue;
            const rational computed = exact_of(c.v);
            double scale = std::fmax(std::fabs(a.v), std::fabs(b.v)) + 1;
            for (const rational& x : moved_within(a, scale))
                for (const rational& y : moved_within(b, scale)) {
                    if (divides && y == 0)
                        continue;
                    EXPECT_TRUE(within(exact(x, y), computed, c.r))
                        << text(a) << " " << name << " " << text(b) << ": bound " << c.r
                        << " misses an exact result";
                }
        }
    }
}

template <class N> void check_every_operation() {
    using bn = bounded_number<N>;
    check_binary<N>(
        "+", [](rational x, rational y) -> rational { return x + y; },
        [](bn x, bn y) { return x + y; }, false);
    check_binary<N>(
        "-", [](rational x, rational y) -> rational { return x - y; },
        [](bn x, bn y) { return x - y; }, false);
    check_binary<N>(
        "*", [](rational x, rational y) -> rational { return x * y; },
        [](bn x, bn y) { return x * y; }, false);
    check_binary<N>(
        "/", [](rational x, rational y) -> rational { return x / y; },
        [](bn x, bn y) { return x / y; }, true);
    for (const operand& a : operands) {
        bn h = half(bn{number<N>(a.v), a.r});
        if (h.r < useless_bound) {
            for (const rational& x : moved_within(a, 1))
                EXPECT_TRUE(within(x / 2, exact_of(h.v), h.r)) << "half of " << text(a);
        }
        if (a.v < 0)
            continue;
        bn s = sqrt(bn{number<N>(a.v), a.r});
        if (!(s.r < useless_bound))
            continue;
        // sqrt(x) within c (1 -+ r) exactly when x within c^2 (1 -+ r)^2.
        const rational c = exact_of(s.v);
        const rational r = exact_of(s.r);
        for (const rational& x : moved_within(a, 1)) {
            if (x < 0)
                continue;
            EXPECT_TRUE(x >= c * c * (1 - r) * (1 - r) && x <= c * c * (1 + r) * (1 + r))
                << "sqrt of " << text(a) << ": bound " << s.r << " misses";
        }
    }
}

TEST(BoundedOperations, DoubleResultsCoverEveryValueOfTheirOperands) {
    check_every_operation<double>();
}

TEST(BoundedOperations, ExtendedResultsCoverEveryValueOfTheirOperands) {
    check_every_operation<xdouble>();
}

// The bounds must not be given up where they can be kept: sums and products
// of bounded values of one sign keep one.
TEST(BoundedOperations, KeepABoundWhereOneHolds) {
    using bn = bounded_number<double>;
    const bn a{1.5, 0x1p-40};
    const bn b{3.25, 0x1p-30};
    EXPECT_LT((a + b).r, 0x1p-29);
    EXPECT_LT((a * b).r, 0x1p-29);
    EXPECT_LT((a / b).r, 0x1p-29);
    EXPECT_LT(sqrt(a).r, 0x1p-39);
    // An exact 0 is no obstacle.
    const bn zero{0, 0};
    EXPECT_LT((a + zero).r, a.r + 0x1p-50);
    EXPECT_EQ((a * zero).r, 0);
    EXPECT_EQ((a * zero).v, 0);
    // A 0 with a bound, or with none, leaves none.
    EXPECT_FALSE((a + bn{0, 0x1p-50}).r < useless_bound);
    EXPECT_FALSE((a + bn{0, no_bound()}).r < useless_bound);
    EXPECT_FALSE((a * bn{0, 0x1p-50}).r < useless_bound);
}

} // namespace

// The design numbers against the exact reference of design_reference.h:
// frequencies, critical speeds, margins, verdicts and interval ends, each
// correctly rounded to 17 significant digits.

#include "analysis/positive/exact_pi.h"
#include "design/exact_decimal.h"
#include "design/rounded_17.h"
#include "design/separation.h"
#include "design/sweep.h"
#include "design/sweep_intervals.h"
#include "design_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using design_reference::cpp_rational;
using design_reference::enclosure;
using design_reference::rational_chain_of;

std::string text_of(const decimal_17& x) {
    char buffer[decimal_17_text_size];
    return std::string(buffer, write_decimal_17(buffer, x));
}

struct chain_case {
    const char* what;
    double values[5]; // J1 k1 J2 k2 J3
};

chain_values values_of(const chain_case& c) {
    chain_values v;
    for (int i = 0; i < 5; ++i)
        v.value[static_cast<std::size_t>(i)] = c.values[i];
    return v;
}

const chain_case chains[] = {
    {"symmetric", {2, 1000, 3, 1000, 2}},
    {"symmetric light middle", {5, 3e4, 0.25, 3e4, 5}},
    {"the sweep's chain", {1, 1e4, 2, 1e5, 1}},
    {"read from the other end", {0.5, 1e2, 1, 3e4, 7}},
    {"values decades apart", {1e-3, 5e6, 40, 2e2, 0.7}},
    {"close roots", {1, 1, 1e6, 1, 1}},
    {"weak shaft", {2, 1e-6, 3, 5e7, 0.1}},
    // A weak second shaft and J1 near J2: u + v - delta cancels all but 2^-50
    // of itself, and its bound must grow by as much.
    {"cancelling shifted sum", {1, 1e4, 1 + 0x1p-50, 1e-9, 1}},
    {"cancelling shifted sum, heavier", {3, 7e5, 3 + 0x1p-47, 3e-12, 0.5}},
    {"beyond the pairs' range", {1e35, 2e40, 3e35, 5e39, 1e36}},
    {"tiny beyond the range", {3e-40, 2e-35, 1e-40, 7e-36, 5e-40}},
    // omega2 = sqrt(k / J) = 3355445 / 2^15 = 102.400054931640625 exactly: a
    // tie at the 17th digit, whose half away from zero is ...063 (to even
    // would be ...062); only the exact path can decide it.
    {"omega on a tie", {0x1p30, 11259011148025, 0x1p30, 11259011148025, 0x1p30}},
};

class design_chains : public testing::TestWithParam<chain_case> {};

TEST_P(design_chains, frequencies_and_omegas_are_the_exact_values_rounded) {
    const chain_case& c = GetParam();
    checked_chain chain(values_of(c));
    const design_reference::rational_chain exact = rational_chain_of(c.values);
    for (int mode = 2; mode <= 3; ++mode) {
        auto f = design_reference::rounded_17(design_reference::frequency_enclosure(exact, mode));
        auto w = design_reference::rounded_17(design_reference::omega_enclosure(exact, mode));
        ASSERT_TRUE(f && w) << "the reference leaves mode " << mode << " open";
        EXPECT_EQ(text_of(chain.frequency(mode)), *f) << "f of mode " << mode;
        EXPECT_EQ(text_of(chain.omega(mode)), *w) << "omega of mode " << mode;
    }
}

// The exact path alone, from a guess three decades off: what decides the
// numbers the bounds leave open, however rarely that is.
TEST_P(design_chains, the_exact_path_alone_gives_the_same_digits) {
    const chain_case& c = GetParam();
    checked_chain chain(values_of(c));
    for (int mode = 2; mode <= 3; ++mode) {
        const decimal_17 f = chain.frequency(mode);
        const decimal_17 far = {smallest_17_digits, f.exponent + 3, false};
        const decimal_17 exact = rounded_exactly(
            [&](const exact_fraction& t) { return compare_frequency(chain.exact(), mode, t); },
            far);
        EXPECT_EQ(text_of(exact), text_of(f)) << "mode " << mode;
    }
}

TEST_P(design_chains, critical_speeds_margins_and_verdicts_match_the_definitions) {
    const chain_case& c = GetParam();
    checked_chain chain(values_of(c));
    const design_reference::rational_chain exact = rational_chain_of(c.values);
    const separation_rule rule{600, 1800, 10};
    const cpp_rational orders[] = {cpp_rational(1, 2), 1, cpp_rational(9, 2), 12};
    for (int mode = 2; mode <= 3; ++mode) {
        const enclosure f = design_reference::frequency_enclosure(exact, mode);
        for (const cpp_rational& n : orders) {
            const order_check check = checked_order(chain, mode, order_excitation_of(n, rule));
            const enclosure speed = design_reference::scaled(f, 60 / n, 0);
            EXPECT_EQ(text_of(check.critical_speed_rpm), *design_reference::rounded_17(speed));
            auto margin = design_reference::margin_enclosure(speed, rule.min_rpm, rule.max_rpm);
            ASSERT_TRUE(margin) << "the reference straddles an edge";
            EXPECT_EQ(text_of(check.margin_percent), *design_reference::rounded_17(*margin))
                << "mode " << mode << " order " << n;
            const bool inside = speed.lo >= rule.min_rpm && speed.hi <= rule.max_rpm;
            const verdict expected = inside             ? verdict::inside
                                     : margin->lo >= 10 ? verdict::clear
                                                        : verdict::near;
            EXPECT_EQ(check.verdict, expected) << "mode " << mode << " order " << n;
        }
        for (const cpp_rational& fe : {cpp_rational(50), cpp_rational(100)}) {
            const fixed_check check = checked_fixed(chain, mode, fixed_excitation_of(fe, 10));
            const enclosure margin = design_reference::scaled(f, 100 / fe, -100);
            EXPECT_EQ(text_of(check.margin_percent), *design_reference::rounded_17(margin));
            const bool clear = margin.lo >= 10 || margin.hi <= -10;
            EXPECT_EQ(check.verdict, clear ? verdict::clear : verdict::near);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(table, design_chains, testing::ValuesIn(chains),
                         [](const testing::TestParamInfo<chain_case>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// J1 = J3 = J, k1 = k2 = k: w2^2 = k / J and w3^2 = k (J2 + 2J) / (J J2),
// from the closed form rather than the quadratic.
TEST(design_symmetric_chain, omegas_follow_the_closed_form) {
    const double j = 2, k = 1000, j2 = 3;
    checked_chain chain(values_of({"", {j, k, j2, k, j}}));
    const cpp_rational squares[2] = {cpp_rational(k) / j,
                                     cpp_rational(k) * (j2 + 2 * j) / (j * j2)};
    for (int mode = 2; mode <= 3; ++mode) {
        const cpp_rational& w2 = squares[mode - 2];
        // floor(w 10^40) by an integer square root.
        const auto scale = design_reference::power_of_ten(40);
        const cpp_rational scaled = w2 * cpp_rational(scale * scale);
        const auto r = boost::multiprecision::sqrt(
            design_reference::cpp_int(numerator(scaled) / denominator(scaled)));
        const enclosure w{cpp_rational(r, scale), cpp_rational(r + 1, scale)};
        EXPECT_EQ(text_of(chain.omega(mode)), *design_reference::rounded_17(w));
    }
}

TEST(design_digits, a_tie_rounds_half_away_from_zero) {
    checked_chain chain(values_of(chains[11]));
    EXPECT_EQ(text_of(chain.omega(2)), "1.0240005493164063e+02");
}

// Doubles whose exact value has 18 significant digits ending in 5 (m / 4
// with m odd near 4 10^15): ties only the exact path decides.
TEST(design_digits, a_double_has_its_own_seventeen_digits) {
    const double values[] = {0x1p-1074,
                             1e-300,
                             0.1,
                             1,
                             1e3,
                             1e7,
                             6.02214076e23,
                             1e300,
                             1.7976931348623157e308,
                             1000000000000000.25,
                             2000000000000000.75,
                             1234567890123456.25,
                             0.3,
                             5e-324};
    for (double v : values) {
        const std::string text = text_of(decimal_of(v));
        EXPECT_EQ(text, design_reference::rounded_17(exact_reference::exact_of(v))) << v;
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    }
    EXPECT_EQ(text_of(decimal_of(1234567890123456.25)), "1.2345678901234563e+15");
}

// A critical speed a hair either side of MAX (1 + 10%): the margin prints
// 10 to 17 digits on both sides, and only the exact value tells clear from
// near.
TEST(design_margins, a_margin_at_the_limit_is_decided_exactly) {
    const chain_case c = {"", {1, 1e4, 2, 1e5, 1}};
    checked_chain chain(values_of(c));
    const enclosure f = design_reference::frequency_enclosure(rational_chain_of(c.values), 2);
    // N for order 1 is 60 f; MAX = N / 1.1 to 30 digits, below and above.
    const cpp_rational n_exact = 60 * f.lo;
    const auto scale = design_reference::power_of_ten(30);
    const cpp_rational target = n_exact / cpp_rational(11, 10) * cpp_rational(scale);
    const auto whole = design_reference::cpp_int(numerator(target) / denominator(target));
    const cpp_rational below(whole - 1, scale), above(whole + 2, scale);
    const order_excitation clear_one = order_excitation_of(1, {below / 4, below, 10});
    const order_excitation near_one = order_excitation_of(1, {above / 4, above, 10});
    const order_check a = checked_order(chain, 2, clear_one);
    const order_check b = checked_order(chain, 2, near_one);
    EXPECT_EQ(text_of(a.margin_percent), "1.0000000000000000e+01");
    EXPECT_EQ(text_of(b.margin_percent), "1.0000000000000000e+01");
    EXPECT_EQ(a.verdict, verdict::clear);
    EXPECT_EQ(b.verdict, verdict::near);
}

// MAX a hair below the critical speed, at its 25th digit: the margin
// 100 (N - MAX) / MAX keeps about 10^-23 of N's terms, so its bound must grow
// by as much, and its digits come from the exact path.
TEST(design_margins, a_margin_that_cancels_keeps_its_digits) {
    const chain_case c = {"", {1, 1e4, 2, 1e5, 1}};
    checked_chain chain(values_of(c));
    const enclosure f = design_reference::frequency_enclosure(rational_chain_of(c.values), 2);
    const enclosure n = design_reference::scaled(f, 60, 0);
    const auto scale = design_reference::power_of_ten(23);
    const cpp_rational scaled_n = n.lo * cpp_rational(scale);
    const cpp_rational max(design_reference::cpp_int(numerator(scaled_n) / denominator(scaled_n)),
                           scale);
    const order_check check = checked_order(chain, 2, order_excitation_of(1, {max / 2, max, 10}));
    const auto margin = design_reference::margin_enclosure(n, max / 2, max);
    ASSERT_TRUE(margin);
    EXPECT_EQ(text_of(check.margin_percent), *design_reference::rounded_17(*margin));
    EXPECT_EQ(check.verdict, verdict::near);
}

// Intervals of the sweep of k1 over 1e3 to 1e7 on 1, k1, 2, 1e5, 1, each
// end against bisection on the reference.
struct interval_case {
    const char* what;
    chain_value swept;
    double from, to;
    int mode;
    cpp_rational order;
    bool from_end, to_end; // the interval reaches the sweep's ends
};

TEST(design_intervals, ends_are_solved_exactly_or_are_the_sweeps) {
    const double base[5] = {1, 1e4, 2, 1e5, 1};
    const separation_rule rule{600, 1800, 10};
    const interval_case cases[] = {
        // Bands in Hz: order n is not clear over (9n, 33n).
        {"mode 3 crosses both edges", chain_value::k1, 1e3, 1e7, 3, 12, false, false},
        {"mode 2 to the sweep's end", chain_value::k1, 1e3, 1e7, 2, 2, false, true},
        {"mode 3 from the sweep's start", chain_value::k1, 1e3, 1e5, 3, 2, true, false},
        {"the whole sweep", chain_value::k1, 3e4, 1e5, 2, 2, true, true},
        {"a falling frequency from the start", chain_value::j2, 0.1, 100, 2, 2, true, false},
        {"a falling frequency to the end", chain_value::j2, 0.1, 100, 3, 2, false, true},
        {"a descending sweep", chain_value::k1, 1e5, 2e3, 2, 1, false, false},
    };
    for (const interval_case& c : cases) {
        SCOPED_TRACE(c.what);
        chain_values v = values_of({"", {base[0], base[1], base[2], base[3], base[4]}});
        const sweep s{v, c.swept, c.from, c.to, 101, true};
        const order_excitation x = order_excitation_of(c.order, rule);
        const unclear_interval found = unclear_interval_of(s, c.mode, x.unclear);
        ASSERT_TRUE(found.any);
        EXPECT_EQ(found.from_is_sweep_end, c.from_end);
        EXPECT_EQ(found.to_is_sweep_end, c.to_end);
        const auto exact = rational_chain_of(base);
        const int index = static_cast<int>(c.swept);
        const bool rising = is_stiffness(c.swept);
        const cpp_rational entry = rising ? x.unclear.low.exact : x.unclear.high.exact;
        const cpp_rational exit = rising ? x.unclear.high.exact : x.unclear.low.exact;
        const cpp_rational lo = exact_reference::exact_of(std::fmin(c.from, c.to));
        const cpp_rational hi = exact_reference::exact_of(std::fmax(c.from, c.to));
        const std::string from =
            c.from_end ? design_reference::rounded_17(lo)
                       : *design_reference::crossing(exact, index, lo, hi, c.mode, entry);
        const std::string to =
            c.to_end ? design_reference::rounded_17(hi)
                     : *design_reference::crossing(exact, index, lo, hi, c.mode, exit);
        EXPECT_EQ(text_of(found.from), from);
        EXPECT_EQ(text_of(found.to), to);
    }
}

TEST(design_intervals, none_where_the_sweep_stays_clear) {
    const sweep s{values_of({"", {1, 1e4, 2, 1e5, 1}}), chain_value::k1, 1e3, 1e7, 101, true};
    const order_excitation x = order_excitation_of(12, {600, 1800, 10});
    EXPECT_FALSE(unclear_interval_of(s, 2, x.unclear).any);
    const fixed_excitation none = fixed_excitation_of(50, 0);
    EXPECT_FALSE(unclear_interval_of(s, 2, none.unclear).any);
}

// For 1, k1, 2, 1e5, 1: as k1 grows, f2 tends to
// sqrt(k2 (J1 + J2 + J3) / (J3 (J1 + J2))) / (2 pi) = 58.11 Hz and f3 grows
// without bound; as k1 vanishes f2 does, and f3 tends to
// sqrt(k2 (J2 + J3) / (J2 J3)) / (2 pi).
TEST(design_limits, limits_of_a_stiffness_sweep) {
    const chain_values v = values_of({"", {1, 1e4, 2, 1e5, 1}});
    const sweep_limits limits = limits_of(v, chain_value::k1);
    auto hz = [](const cpp_rational& lambda) {
        // A chain whose mode 2 is lambda: symmetric, k / J = lambda.
        const double j = 1;
        const cpp_rational k = lambda;
        design_reference::rational_chain c{{j, k, 1, k, j}};
        return *design_reference::rounded_17(design_reference::frequency_enclosure(c, 2));
    };
    EXPECT_EQ(limits.at_infinity[0].kind, frequency_limit::finite);
    EXPECT_EQ(text_of(limits.at_infinity[0].hz), hz(cpp_rational(400000, 3)));
    EXPECT_EQ(text_of(limits.at_infinity[0].hz).substr(0, 5), "5.811");
    EXPECT_EQ(limits.at_infinity[1].kind, frequency_limit::infinite);
    EXPECT_EQ(limits.at_zero[0].kind, frequency_limit::zero);
    EXPECT_EQ(limits.at_zero[1].kind, frequency_limit::finite);
    EXPECT_EQ(text_of(limits.at_zero[1].hz), hz(cpp_rational(150000)));
    EXPECT_LT(compare_limit(v, chain_value::k1, true, 2, 59), 0);
    EXPECT_GT(compare_limit(v, chain_value::k1, true, 2, 58), 0);
}

TEST(design_sweep, ends_are_exact_and_steps_rise) {
    const sweep s{values_of({"", {1, 1e4, 2, 1e5, 1}}), chain_value::k1, 1e3, 1e7, 1001, true};
    EXPECT_EQ(swept_value(s, 0), 1e3);
    EXPECT_EQ(swept_value(s, 1000), 1e7);
    EXPECT_NEAR(swept_value(s, 500), 1e5, 1e5 * 1e-14);
    for (std::uint64_t i = 1; i < 1001; ++i)
        ASSERT_LT(swept_value(s, i - 1), swept_value(s, i)) << i;
    const sweep linear{s.base, chain_value::j2, 0.1, 0.7, 7, false};
    EXPECT_EQ(swept_value(linear, 6), 0.7);
    EXPECT_EQ(swept_value(linear, 3), 0.4);
}

TEST(design_sweep, blocks_come_in_order_from_two_threads) {
    std::string all;
    in_ordered_blocks(
        1000, 7, 2,
        [](std::uint64_t first, std::uint64_t end, std::string& text) {
            for (std::uint64_t i = first; i < end; ++i)
                text += std::to_string(i) + ",";
        },
        [&](const std::string& text) { all += text; });
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        expected += std::to_string(i) + ",";
    EXPECT_EQ(all, expected);
}

TEST(design_sweep, a_failing_block_stops_the_sweep) {
    int taken = 0;
    auto run = [&] {
        in_ordered_blocks(
            100, 10, 2,
            [](std::uint64_t first, std::uint64_t, std::string&) {
                if (first == 30)
                    throw std::runtime_error("block 3");
            },
            [&](const std::string&) { ++taken; });
    };
    EXPECT_THROW(run(), std::runtime_error);
    EXPECT_EQ(taken, 2);
}

} // namespace

namespace {

// 1 + 2^-54 lies 2^-57.3 of itself above the boundary 1.00000000000000005
// between ...000 and ...001 at 17 digits: a bound of 2^-56 straddles it and
// must leave the digits to the exact path; one of 2^-70 decides them.
TEST(design_bounds, a_bound_that_straddles_a_boundary_decides_nothing) {
    decimal_17 out;
    decimal_17 guess;
    EXPECT_FALSE(rounded_within_bound({{1, 0x1p-54}, 0x1p-56}, out, guess));
    EXPECT_EQ(guess.exponent, 0);
    ASSERT_TRUE(rounded_within_bound({{1, 0x1p-54}, 0x1p-70}, out, guess));
    EXPECT_EQ(text_of(out), "1.0000000000000001e+00");
    ASSERT_TRUE(rounded_within_bound({{-1, -0x1p-56}, 0x1p-70}, out, guess));
    EXPECT_EQ(text_of(out), "-1.0000000000000000e+00");
}

// 1 / (2 pi) as the pair the frequencies are made with, against pi from
// the exact path's bits: within its stated bound.
TEST(design_bounds, the_inverse_of_two_pi_is_within_its_bound) {
    const pi_bounds pi = pi_within(256);
    const cpp_rational pair = exact_reference::exact_of(inverse_two_pi_pair.v.hi) +
                              exact_reference::exact_of(inverse_two_pi_pair.v.lo);
    const auto scale = design_reference::cpp_int(1) << 256;
    for (const auto& p : {pi.lo, pi.hi}) {
        const cpp_rational exact = cpp_rational(scale, 2 * p);
        const cpp_rational error = (pair - exact) / exact;
        EXPECT_LT(abs(error), exact_reference::exact_of(inverse_two_pi_pair.r));
    }
}

} // namespace

namespace {

struct decimal_case {
    const char* text;
    const char* value; // numerator/denominator, or empty for none
};

TEST(design_decimals, typed_decimals_are_exact_rationals) {
    const decimal_case cases[] = {
        {"4.5", "9/2"},  {"0.5", "1/2"}, {"12", "12"},    {"1e5", "100000"}, {"-2.5E-3", "-1/400"},
        {"+.25", "1/4"}, {"3.", "3"},    {"0.1", "1/10"}, {"", ""},          {".", ""},
        {"1e", ""},      {"1e+", ""},    {"1.2.3", ""},   {"4,5", ""},       {"1e99999", ""},
        {"e5", ""},
    };
    for (const decimal_case& c : cases) {
        const auto value = exact_decimal(c.text);
        if (*c.value == '\0') {
            EXPECT_FALSE(value) << c.text;
            continue;
        }
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->str(), c.value) << c.text;
    }
}

} // namespace

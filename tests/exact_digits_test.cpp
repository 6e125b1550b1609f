// Printed digits of positive chains against their exact values, where the
// true value lies on a tie of the number format or within units in the last
// place of one: values with few digits, as people type them by hand.

#include "analysis/model.h"
#include "analysis/positive/positive_chain.h"
#include "chain_cases.h"
#include "exact_reference.h"
#include "report/number_format.h"
#include "typed_chain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

namespace {

typed_chain parsed(const char* typed) {
    typed_chain c;
    std::istringstream in(typed);
    for (double& v : c)
        in >> v;
    return c;
}

positive_chain_modes solved(const typed_chain& c) {
    return solve_positive_chain(chain_of(c));
}

std::string typed_text(const typed_chain& c) {
    char text[160];
    std::snprintf(text, sizeof text, "%.17g %.17g %.17g %.17g %.17g", c[0], c[1], c[2], c[3], c[4]);
    return text;
}

std::string trimmed(const std::string& field) {
    return field.substr(field.find_first_not_of(' '));
}

// Every printed field of the chain against the exact reference; one line per
// difference.
std::string differences(const typed_chain& c) {
    positive_chain_modes modes = solved(c);
    exact_reference::chain_fields truth = exact_reference::fields_of(c);
    std::string out;
    auto check = [&](const std::string& what, const printed_number& shown,
                     const std::string& exact) {
        std::string printed = format_number(shown.value);
        if (printed != exact)
            out += "\n  " + what + " prints " + trimmed(printed) + ", exactly " + trimmed(exact);
    };
    for (int m = 0; m < 2; ++m) {
        check("omega" + std::to_string(m + 2), modes.omega[m], truth.omega[m]);
        check("f" + std::to_string(m + 2), modes.f_hz[m], truth.f[m]);
    }
    for (int m = 0; m < 3; ++m)
        for (int i = 0; i < 3; ++i)
            check("mode " + std::to_string(m + 1) + " disk " + std::to_string(i + 1),
                  modes.shape[m][i], truth.shape[m][i]);
    return out;
}

// One number of a chain typed by hand whose exact value is a tie of the
// format, rounded half away from zero.
struct tie_case {
    const char* typed;
    const char* number; // "omega2", "f3", "mode 3 disk 2", ...
    const char* exact;  // the exact value, for the reader
    const char* printed;
};

const tie_case tie_cases[] = {
    // Inertias 1, 2, 3 scaled by 1/4, stiffnesses 3: mode 3's disk 3 is 1/64.
    {"0.25 3 0.25 3 10", "mode 3 disk 3", "1/64 = 0.015625", "0.01563"},
    {"100 5 100 1 16", "mode 3 disk 3", "25/16 = 1.5625", "1.563"},
    {"1.25 2 5 1 4", "mode 3 disk 2", "-9/32 = -0.28125", "-0.2813"},
    {"0.75 4 2 5 0.5", "mode 2 disk 2", "-7/32 = -0.21875", "-0.2188"},
    {"0.25 5 100 2000 100", "mode 3 disk 2", "-401/400 = -1.0025", "-1.003"},
    // Unit inertias and equal stiffnesses k: omega2 = sqrt(k).
    {"1 2.84765625 1 2.84765625 1", "omega2", "27/16 = 1.6875", "1.688"},
    {"1 0.00390625 1 0.00390625 1", "omega2", "1/16 = 0.0625", "0.0625"},
    {"1 1.00500625 1 1.00500625 1", "omega2", "1.0025 (k a double near 1.0025^2)", "1.003"},
    // Just above a tie that no double can carry: the exact value of the
    // typed double is 4.17650000000000008...
    {"1 17.44315225 1 17.44315225 1", "omega2", "4.17650000000000008...", "4.177"},
};

std::string field_named(const positive_chain_modes& modes, const std::string& name) {
    for (int m = 0; m < 2; ++m) {
        if (name == "omega" + std::to_string(m + 2))
            return trimmed(format_number(modes.omega[m].value));
        if (name == "f" + std::to_string(m + 2))
            return trimmed(format_number(modes.f_hz[m].value));
    }
    for (int m = 0; m < 3; ++m)
        for (int i = 0; i < 3; ++i)
            if (name == "mode " + std::to_string(m + 1) + " disk " + std::to_string(i + 1))
                return trimmed(format_number(modes.shape[m][i].value));
    return "<no such number>";
}

TEST(ExactDigits, TiesTypedByHandRoundHalfAwayFromZero) {
    for (const tie_case& t : tie_cases) {
        typed_chain c = parsed(t.typed);
        EXPECT_EQ(field_named(solved(c), t.number), t.printed)
            << t.typed << ", " << t.number << ", exactly " << t.exact;
        EXPECT_EQ(differences(c), "") << t.typed;
    }
}

// Each typed value moved by one and two units in the last place, either
// way: the exact value then lies just off the tie, on one side or the other.
TEST(ExactDigits, NeighboursOfTiesPrintTheirExactDigits) {
    for (const tie_case& t : tie_cases) {
        const typed_chain c = parsed(t.typed);
        for (int i = 0; i < 5; ++i) {
            for (double toward : {0.0, 1e300}) {
                typed_chain moved = c;
                for (int step = 0; step < 2; ++step) {
                    moved[i] = std::nextafter(moved[i], toward);
                    EXPECT_EQ(differences(moved), "") << typed_text(moved);
                }
            }
        }
    }
}

// Values with one to three digits, as typed by hand, at scales of two and
// of ten: their products meet ties of the format often.
TEST(ExactDigits, ChainsOfFewDigitValuesMatchTheExactReference) {
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> digits(1, 999);
    std::uniform_int_distribution<int> power(-3, 3);
    std::uniform_int_distribution<int> kind(0, 2);
    for (int n = 0; n < 400; ++n) {
        typed_chain c;
        for (double& v : c) {
            double d = kind(random) == 0 ? digits(random) % 10 + 1 : digits(random);
            v = kind(random) == 0 ? std::ldexp(d, power(random))
                                  : d * std::pow(10.0, power(random));
        }
        ASSERT_EQ(differences(c), "") << typed_text(c);
    }
}

// The cases of a 0 that is exact and of numbers at the ends of the range.
TEST(ExactDigits, RangeNotesFollowTheExactValue) {
    // Mode 2 is exactly 1, 0, -1: the 0 is no number beyond the range.
    positive_chain_modes tiny = solved(parsed("1 1e-310 1 1e-310 1"));
    EXPECT_EQ(tiny.shape[1][1].value, 0.0);
    EXPECT_FALSE(tiny.shape[1][1].above_range);
    EXPECT_FALSE(tiny.shape[1][1].below_normal);
    EXPECT_EQ(differences(parsed("1 1e-310 1 1e-310 1")), "");

    // f2 lies just below the smallest normal double.
    typed_chain low =
        parsed("1e+308 1.9545581675353954e-306 1e+308 1.9545581675353954e-306 1e+308");
    positive_chain_modes modes = solved(low);
    EXPECT_TRUE(modes.f_hz[0].below_normal);
    EXPECT_EQ(trimmed(format_number(modes.f_hz[0].value)), "2.225e-308");
    EXPECT_FALSE(modes.omega[0].below_normal);
    EXPECT_EQ(differences(low), "");
}

// The positive rows of the chain table, which the whole-run tests hold on
// every build, are the exact values.
TEST(ExactDigits, PositiveRowsOfTheChainTableAreExact) {
    for (const chain_cases::chain_case& row : chain_cases::every_case()) {
        typed_chain c;
        std::istringstream typed(row.typed);
        for (double& v : c)
            typed >> v;
        bool positive = static_cast<bool>(typed);
        for (double v : c)
            positive = positive && v > 0 && std::isfinite(v);
        if (positive) {
            EXPECT_EQ(differences(c), "") << row.typed;
        }
    }
}

} // namespace

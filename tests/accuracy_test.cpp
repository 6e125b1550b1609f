// Accuracy of the analysis against the chain's own closed forms evaluated in
// a wider type, with no cancellation: every printed number must equal the
// reference put through the number format.

#include "analysis/model.h"
#include "analysis/positive/bounded_modes.h"
#include "analysis/positive/positive_chain.h"
#include "chain_cases.h"
#include "report/number_format.h"
#include "typed_chain.h"
#include "wide_float.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using wide = wide_float;

wide magnitude(wide v) {
    return v < 0 ? -v : v;
}

// Newton steps from the long double root: quadratic convergence reaches the
// wider type's precision in two.
wide wide_sqrt(wide v) {
    if (v <= 0)
        return 0;
    wide r = std::sqrt(static_cast<long double>(v));
    for (int i = 0; i < 3; ++i)
        r = (r + v / r) / 2;
    return r;
}

// pi as the sum of two doubles, to 2^-109 of itself: long double's pi would
// hold only its 64 bits on x86.
const wide two_pi = 2 * (static_cast<wide>(0x1.921fb54442d18p+1) + 0x1.1a62633145c07p-53);

// Every value positive, log-uniform within `spread` of the smallest of its
// kind, inertias and stiffnesses each on their own scale, all finite.
typed_chain random_chain(std::mt19937_64& random, double spread) {
    const double decades = std::log10(spread);
    std::uniform_real_distribution<double> exponent(0, decades);
    std::uniform_real_distribution<double> base(std::max(-300.0, -3 - decades / 2),
                                                std::min(300 - decades, 6 + decades / 2));
    typed_chain c;
    double ib = base(random);
    double sb = base(random);
    for (int i : {0, 2, 4})
        c[i] = std::pow(10.0, ib + exponent(random));
    for (int i : {1, 3})
        c[i] = std::pow(10.0, sb + exponent(random));
    return c;
}

// Any positive finite double, subnormals included: a random significand at a
// binary exponent drawn evenly over the whole range.
double any_positive_double(std::mt19937_64& random) {
    std::uniform_real_distribution<double> significand(0.5, 1);
    std::uniform_int_distribution<int> exponent(-1073, 1024);
    double v = std::ldexp(significand(random), exponent(random));
    return v > 0 ? v : std::numeric_limits<double>::denorm_min();
}

// The roots of z^2 + beta z + gamma = 0, ascending, from the root s of its
// discriminant: the larger in magnitude by the sign that adds, the other as
// gamma over it, so neither is a difference of nearly equal numbers.
std::array<wide, 2> roots_ascending(wide beta, wide gamma, wide s) {
    wide big = beta >= 0 ? (-beta - s) / 2 : (s - beta) / 2;
    wide other = gamma / big;
    if (big < other)
        return {big, other};
    return {other, big};
}

// The elastic roots (squared circular frequencies, rad^2/s^2) and the mode
// shapes of the physical chain, from the rates p = k1 / J1, u = k1 / J2,
// v = k2 / J2, q = k2 / J3 and delta = p - q = (k1 J3 - k2 J1) / (J1 J3),
// whose products are exact in the wide type: the roots of the quadratics in
// mu = lambda - p and nu = lambda - q, derived in
// src/analysis/positive/positive_chain.cpp. Disk 1's equation gives x2 = -mu / p and
// disk 3's x3 = q mu / (p nu); unlike the tool, mode 2 takes disk 3's
// equation too, with mu / nu as -(u nu3) / (v mu3), which holds where both
// vanish. Read from the end where delta >= 0, every root and component is a
// quotient of terms of one sign.
struct reference {
    wide lambda[3];   // 0, then the two elastic roots ascending
    wide shape[3][3]; // per mode, disk 1 first, normalised to disk 1
};

reference reference_of(const typed_chain& c) {
    wide j1 = c[0], j2 = c[2], j3 = c[4];
    wide k1 = c[1], k2 = c[3];
    wide n = k1 * j3 - k2 * j1;
    bool reversed = n < 0;
    if (reversed) {
        std::swap(j1, j3);
        std::swap(k1, k2);
        n = -n;
    }
    wide p = k1 / j1, u = k1 / j2, v = k2 / j2, q = k2 / j3;
    wide delta = n / (j1 * j3);
    wide w = (u + v) - delta;
    wide s = wide_sqrt(w * w + 4 * u * delta);
    auto mu = roots_ascending(-w, -u * delta, s);
    auto nu = roots_ascending(-(u + v + delta), v * delta, s);
    reference r = {{0, q + nu[0], p + mu[1]}, {{1, 1, 1}}};
    wide y[3][3] = {{1, 1, 1},
                    {1, -mu[0] / p, -(q * u * nu[1]) / (p * v * mu[1])},
                    {1, -mu[1] / p, q * mu[1] / (p * nu[1])}};
    for (int m = 0; m < 3; ++m) {
        r.shape[m][0] = 1;
        r.shape[m][1] = reversed ? y[m][1] / y[m][2] : y[m][1];
        r.shape[m][2] = reversed ? 1 / y[m][2] : y[m][2];
    }
    return r;
}

// The chain as it would be typed, for failure messages.
std::string typed_text(const typed_chain& c) {
    char typed[160];
    std::snprintf(typed, sizeof typed, "typed %.17g %.17g %.17g %.17g %.17g", c[0], c[1], c[2],
                  c[3], c[4]);
    return typed;
}

// 10^k in the wide type, by squaring: a few roundings of 2^-113 at most.
wide power_of_ten(int k) {
    wide result = 1;
    wide base = k < 0 ? wide(1) / 10 : wide(10);
    for (int n = k < 0 ? -k : k; n > 0; n /= 2) {
        if (n % 2 != 0)
            result *= base;
        base *= base;
    }
    return result;
}

// The number format applied to a wide value in the normal range: 17
// significant digits half away from zero, then 4, as the report rounds the
// exact value. The wide value is the truth to some 30 digits, so only an
// exact value within that of an 18-digit boundary could be misjudged.
std::string format_wide(wide truth) {
    if (truth == 0)
        return format_number(0);
    wide size = magnitude(truth);
    int e = static_cast<int>(std::floor(std::log10(static_cast<long double>(size))));
    wide scaled = size * power_of_ten(16 - e);
    if (scaled >= wide(1e17)) {
        ++e;
        scaled = size * power_of_ten(16 - e);
    } else if (scaled < wide(1e16)) {
        --e;
        scaled = size * power_of_ten(16 - e);
    }
    auto d17 = static_cast<long long>(scaled + wide(0.5));
    if (d17 == 100'000'000'000'000'000LL) {
        d17 /= 10;
        ++e;
    }
    long long d4 = d17 / 10'000'000'000'000LL + (d17 / 1'000'000'000'000LL % 10 >= 5 ? 1 : 0);
    if (d4 == 10000) {
        d4 = 1000;
        ++e;
    }
    char text[64];
    int size_of_text =
        std::snprintf(text, sizeof text, "%s%llde%d", truth < 0 ? "-" : "", d4, e - 3);
    double shown = 0;
    if (std::from_chars(text, text + size_of_text, shown).ec != std::errc{})
        shown = std::copysign(std::numeric_limits<double>::max(), static_cast<double>(truth));
    return format_number(shown);
}

const wide largest_double = std::numeric_limits<double>::max();
const wide smallest_normal = std::numeric_limits<double>::min();

// How the numbers of one family fared.
struct tally {
    long chains = 0;
    long numbers = 0;   // printed numbers checked
    long too_large = 0; // truly beyond the largest double: a note
    long too_small = 0; // truly below the normal range: the nearest double or a note
    long wrong = 0;
};

std::ostream& operator<<(std::ostream& os, const tally& t) {
    return os << t.chains << " chains, " << t.numbers << " numbers (" << t.too_large
              << " beyond the largest double, " << t.too_small << " below the normal range), "
              << t.wrong << " wrong";
}

// One printed number against its true value: a normal one must print as the
// truth rounded to 4 digits; one beyond the largest double needs its note,
// one below the normal range prints as the nearest double or has its note
// (`noted` says whether the tool gives one there).
std::string judged(const std::string& what, const printed_number& shown, wide truth,
                   bool small_noted, tally& t) {
    ++t.numbers;
    std::string printed = format_number(shown.value);
    std::string truly = format_number(static_cast<double>(truth));
    wide size = magnitude(truth);
    if (size > largest_double) {
        ++t.too_large;
        if (shown.above_range)
            return "";
        return what + " " + printed + ", truly beyond the largest double, without its note";
    }
    if (size < smallest_normal && size != 0) {
        ++t.too_small;
        if (printed == truly || (small_noted && shown.below_normal))
            return "";
        return what + " " + printed + ", truly " + truly + " below the normal range";
    }
    truly = format_wide(truth);
    if (printed == truly && !shown.above_range && !shown.below_normal)
        return "";
    return what + " " + printed + ", truly " + truly;
}

// What the tool prints wrong for one chain, one line per number; empty when
// every number is right.
std::vector<std::string> wrong_numbers(const typed_chain& c, tally& t) {
    const disk_chain chain = chain_of(c);
    std::vector<std::string> wrong;
    ++t.chains;
    if (!is_positive_chain(chain)) {
        wrong.push_back("not taken as a positive chain");
        ++t.wrong;
        return wrong;
    }
    positive_chain_modes modes = solve_positive_chain(chain);
    reference ref = reference_of(c);
    auto add = [&](std::string w) {
        if (!w.empty()) {
            wrong.push_back(std::move(w));
            ++t.wrong;
        }
    };
    for (int m = 0; m < 2; ++m) {
        wide omega = wide_sqrt(ref.lambda[m + 1]);
        std::string n = std::to_string(m + 2);
        add(judged("omega" + n, modes.omega[m], omega, true, t));
        add(judged("f" + n, modes.f_hz[m], omega / two_pi, true, t));
    }
    for (int m = 0; m < 3; ++m)
        for (int i = 0; i < 3; ++i)
            add(judged("mode " + std::to_string(m + 1) + " disk " + std::to_string(i + 1),
                       modes.shape[m][i], ref.shape[m][i], false, t));
    return wrong;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += "\n  " + line;
    return all;
}

// Checks every chain of a family, failing on the first wrong one, and says
// what it checked.
template <class Next> void check_family(const char* family, long count, Next next_chain) {
    tally t;
    for (long n = 0; n < count; ++n) {
        typed_chain c = next_chain();
        std::vector<std::string> wrong = wrong_numbers(c, t);
        ASSERT_TRUE(wrong.empty()) << family << ", " << typed_text(c) << joined(wrong);
    }
    std::cout << "[ family   ] " << family << ": " << t << "\n";
}

TEST(Accuracy, RandomChainsPrintEveryNumberRight) {
    if (!wide_float_exact)
        GTEST_SKIP() << wide_float_missing;
    std::mt19937_64 random(20261211);
    for (double spread : {1e2, 1e4, 1e6, 1e8, 1e12, 1e20, 1e50, 1e100, 1e200, 1e300}) {
        std::string family = "spread " + format_number(spread).substr(6);
        check_family(family.c_str(), 10000, [&] { return random_chain(random, spread); });
    }
}

TEST(Accuracy, ChainsOverTheWholeDoubleRangePrintEveryNumberRight) {
    if (!wide_float_exact)
        GTEST_SKIP() << wide_float_missing;
    std::mt19937_64 random(11122027);
    check_family("whole double range", 40000, [&] {
        typed_chain c;
        for (double& v : c)
            v = any_positive_double(random);
        return c;
    });
}

// A heavy middle disk between two end disks of like rates: the elastic roots
// lie 1 / ratio apart, exactly so where k1 / J1 equals k2 / J3, and only
// k1 J3 - k2 J1 tells them apart.
TEST(Accuracy, HeavyMiddleDiskChainsPrintEveryNumberRight) {
    if (!wide_float_exact)
        GTEST_SKIP() << wide_float_missing;
    std::mt19937_64 random(11122026);
    std::uniform_real_distribution<double> decades(-1, 1);
    const double detunings[] = {0, 1e-12, -1e-12, 1e-9, -1e-9, 1e-6, -1e-6};
    for (int decade = 2; decade <= 300; decade += decade < 20 ? 1 : 20) {
        double ratio = std::pow(10.0, decade);
        std::string family = "heavy middle disk " + format_number(ratio).substr(6);
        int next = 0;
        check_family(family.c_str(), 7 * 60, [&] {
            double detuning = detunings[next++ % 7];
            double j1 = std::pow(10.0, 3 * decades(random));
            double j3 = j1 * std::pow(10.0, decades(random));
            double k1 = std::pow(10.0, 3 * decades(random));
            double k2 = k1 * j3 / j1 * (1 + detuning);
            return typed_chain{j1, k1, ratio * std::max(j1, j3) * (1 + decades(random) / 4), k2,
                               j3};
        });
    }
}

// A light end disk on a very weak shaft, tuned to the rate of the other two
// disks (k2 / J3 = k1 / J1 + k1 / J2 + k2 / J2): all that separates the
// shapes is u + v - delta, a small difference of large terms. Read either way
// round.
TEST(Accuracy, WeakShaftChainsPrintEveryNumberRight) {
    if (!wide_float_exact)
        GTEST_SKIP() << wide_float_missing;
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> decades(-1, 1);
    for (int decade = 10; decade <= 300; decade += decade < 40 ? 2 : 20) {
        double weakness = std::pow(10.0, -decade);
        for (bool reversed : {false, true}) {
            std::string family =
                "weak shaft " + format_number(weakness).substr(6) + (reversed ? ", reversed" : "");
            check_family(family.c_str(), 400, [&] {
                double j1 = std::pow(10.0, 2 * decades(random));
                double j2 = std::pow(10.0, 2 * decades(random));
                double k1 = std::pow(10.0, 2 * decades(random));
                double k2 = k1 * weakness * std::pow(10.0, decades(random));
                double j3 = k2 / (k1 / j1 + k1 / j2 + k2 / j2);
                return reversed ? typed_chain{j3, k2, j2, k1, j1} : typed_chain{j1, k1, j2, k2, j3};
            });
        }
    }
}

// The positive rows of the chain table, whose printed strings the whole-run
// tests hold on every build, are the true values.
TEST(Accuracy, PositiveRowsOfTheChainTableAreTrue) {
    if (!wide_float_exact)
        GTEST_SKIP() << wide_float_missing;
    tally t;
    for (const chain_cases::chain_case& row : chain_cases::cases) {
        typed_chain c;
        std::istringstream typed(row.typed);
        for (double& v : c)
            typed >> v;
        if (!typed || !is_positive_chain(chain_of(c)))
            continue;
        std::vector<std::string> wrong = wrong_numbers(c, t);
        EXPECT_TRUE(wrong.empty()) << row.typed << joined(wrong);
    }
    std::cout << "[ family   ] chain table: " << t << "\n";
}

// Each elastic shape solves the typed system to rounding at its computed
// frequency (a printed number holds its 4-digit decimal, so the computed
// values before printing): the residual of rows 1 and 2 of (K - w M) x is small against
// the size of those rows and of x.
TEST(Accuracy, ModeShapesSolveTheSystem) {
    std::mt19937_64 random(20261112);
    for (double spread : {1e2, 1e4}) {
        for (int n = 0; n < 6000; ++n) {
            typed_chain c = random_chain(random, spread);
            const bounded_modes modes = computed_modes(chain_of(c));
            const long double j[3] = {c[0], c[2], c[4]};
            const long double k1 = c[1], k2 = c[3];
            const long double stiffness[3][3] = {{k1, -k1, 0}, {-k1, k1 + k2, -k2}, {0, -k2, k2}};
            for (int mode = 0; mode < 3; ++mode) {
                long double omega = mode == 0 ? 0 : to_double(modes.omega[mode - 1].v);
                long double w = omega * omega;
                long double x[3];
                for (int i = 0; i < 3; ++i)
                    x[i] = to_double(modes.shape[mode][i].v);
                ASSERT_EQ(x[0], 1.0L) << typed_text(c);
                long double a_norm = 0;
                long double x_norm = 0;
                long double residual = 0;
                for (int i = 1; i < 3; ++i) {
                    long double r = 0;
                    for (int jj = 0; jj < 3; ++jj) {
                        long double aij = stiffness[i][jj] - (i == jj ? w * j[i] : 0);
                        r += aij * x[jj];
                        a_norm += aij * aij;
                    }
                    residual += r * r;
                }
                for (long double xi : x)
                    x_norm += xi * xi;
                ASSERT_TRUE(std::isfinite(x_norm)) << typed_text(c);
                ASSERT_LE(std::sqrt(residual), 1e-13 * std::sqrt(a_norm * x_norm))
                    << typed_text(c) << " mode " << mode + 1;
            }
        }
    }
}

} // namespace

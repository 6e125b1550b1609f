// The printed numbers of positive chains against the same numbers decided
// from the exact chain alone: every field and every range note, over
// families built so that the fast path's sums drop, cancel or nearly cancel
// terms, and the exact decision itself against the reference that shares no
// formula with it.

#include "exact_reference.h"
#include "judged_chain.h"
#include "shared_part_chains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>
#include <string>

namespace {

std::string chain_named(const typed_chain& c) {
    return "typed " + chain_text(c);
}

// Significands of one bit, of few bits, and of all 53.
double significand_of(std::mt19937_64& random, int kind) {
    if (kind == 0)
        return 1;
    if (kind == 1) {
        std::uniform_int_distribution<int> bits(0, 7);
        return 1 + bits(random) / 8.0;
    }
    std::uniform_real_distribution<double> any(1, 2);
    return any(random);
}

// Exponents of the five values: all close together; anywhere in the range;
// one end disk far lighter or heavier than the rest; the middle disk so.
enum class spread { close, whole_range, far_end, far_middle, count };

void choose_exponents(std::mt19937_64& random, spread s, int (&e)[5]) {
    std::uniform_int_distribution<int> near(-8, 8);
    std::uniform_int_distribution<int> anywhere(-1074, 1023);
    std::uniform_int_distribution<int> centre(-300, 300);
    std::uniform_int_distribution<int> far(300, 1070);
    std::uniform_int_distribution<int> coin(0, 1);
    int base = centre(random);
    for (int& x : e)
        x = s == spread::whole_range ? anywhere(random) : base + near(random);
    if (s == spread::far_end || s == spread::far_middle) {
        int which = s == spread::far_middle ? 2 : (coin(random) != 0 ? 0 : 4);
        e[which] += coin(random) != 0 ? far(random) : -far(random);
    }
}

struct family_tally {
    long chains = 0;
    long wrong = 0;
};

void expect_agreement(const typed_chain& c, family_tally& t) {
    ++t.chains;
    std::string d = differences_from_exact(c);
    if (!d.empty())
        ++t.wrong;
    EXPECT_EQ(d, "") << chain_named(c);
}

// Every coincidence of rates, at every spread, with significands of one,
// few and all bits, each value nudged by units in the last place or not,
// typed either way round.
TEST(ExactJudge, ChainsOfSharedPartsAgreeWithTheExactDecision) {
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> which(0, 4);
    const int nudges[] = {0, 0, 1, -1, 3, -3};
    family_tally t;
    for (int r = 0; r < static_cast<int>(coincidence::count); ++r) {
        for (int s = 0; s < static_cast<int>(spread::count); ++s) {
            for (int kind = 0; kind < 3; ++kind) {
                for (int n = 0; n < 24; ++n) {
                    chain_parts p;
                    for (double& m : p.significand)
                        m = significand_of(random, kind);
                    choose_exponents(random, static_cast<spread>(s), p.exponent);
                    p.rates = static_cast<coincidence>(r);
                    p.nudged = which(random);
                    p.ulps = nudges[n % 6];
                    for (bool reversed : {false, true}) {
                        p.reversed = reversed;
                        expect_agreement(chain_of_parts(p), t);
                        if (t.wrong > 20)
                            FAIL() << "more than 20 chains differ; stopping";
                    }
                }
            }
        }
    }
    std::cout << "[ family   ] shared parts: " << t.chains << " chains, " << t.wrong << " differ\n";
}

// J1 = k1 = m 2^-a, J2 = k2 = 1, J3 = 2^b, the whole chain scaled by a
// power of two: k1 / J1 = k2 / J2 exactly, and the shifted sum of the rates
// loses the lightest rate entirely.
TEST(ExactJudge, EqualRatesAtWideSpreadsAgreeWithTheExactDecision) {
    family_tally t;
    for (double m : {1.0, 1.5, 1.171875}) {
        for (int a = 600; a <= 1060; a += 46) {
            for (int b = 301; b <= 550; b += 83) {
                for (int scale : {-8, 0, 5}) {
                    double j1 = std::ldexp(m, scale - a);
                    double one = std::ldexp(1.0, scale);
                    double j3 = std::ldexp(1.0, scale + b);
                    expect_agreement({j1, j1, one, one, j3}, t);
                    expect_agreement({j3, one, one, j1, j1}, t);
                }
            }
        }
    }
    std::cout << "[ family   ] equal rates at wide spreads: " << t.chains << " chains, " << t.wrong
              << " differ\n";
}

// The chains as filed: each number against the exact decision.
TEST(ExactJudge, FiledChainsAgreeWithTheExactDecision) {
    const typed_chain filed[] = {
        {1e150, 1, 1, 1e-300, 1e-300},
        {1e-300, 1e-300, 1, 1, 1e150},
        {1.5034709811715034e-266, 2.4632868555513912e-262, 0.0078125, 128.0,
         1.2731474852090538e+89},
        {6.243497100631985e+144, 4096.0, 256.0, 3.0581182251113476e-297, 1.9113238906945923e-298},
        {1.7976931348623157e308, 1.7976931348623157e308, 1, 26059.563464, 1e-20},
    };
    family_tally t;
    for (const typed_chain& c : filed)
        expect_agreement(c, t);
}

// The exact decision against the reference of integer square roots, which
// derives nothing the way the tool does: a sample of the families above
// at each spread, the whole double range among them.
TEST(ExactJudge, ExactDecisionAgreesWithTheSharedNothingReference) {
    std::mt19937_64 random(11122033);
    std::uniform_int_distribution<int> which(0, 4);
    long checked = 0;
    for (int r = 0; r < static_cast<int>(coincidence::count); ++r) {
        for (int kind = 0; kind < 3; ++kind) {
            for (int n = 0; n < 6; ++n) {
                chain_parts p;
                for (double& m : p.significand)
                    m = significand_of(random, kind);
                const spread spreads[] = {spread::close, spread::far_end, spread::whole_range};
                choose_exponents(random, spreads[n % 3], p.exponent);
                p.rates = static_cast<coincidence>(r);
                p.nudged = which(random);
                p.ulps = n % 3 - 1;
                p.reversed = n % 4 >= 2;
                typed_chain c = chain_of_parts(p);
                positive_chain_modes exact = solve_positive_chain_exactly(chain_of(c));
                exact_reference::chain_fields truth = exact_reference::fields_of(c);
                for (int m = 0; m < 2; ++m) {
                    EXPECT_EQ(format_number(exact.omega[m].value), truth.omega[m])
                        << chain_named(c) << " omega" << m + 2;
                    EXPECT_EQ(format_number(exact.f_hz[m].value), truth.f[m])
                        << chain_named(c) << " f" << m + 2;
                }
                for (int m = 0; m < 3; ++m)
                    for (int i = 0; i < 3; ++i)
                        EXPECT_EQ(format_number(exact.shape[m][i].value), truth.shape[m][i])
                            << chain_named(c) << " mode " << m + 1 << " disk " << i + 1;
                ++checked;
            }
        }
    }
    std::cout << "[ family   ] against the shared-nothing reference: " << checked << " chains\n";
}

} // namespace

#pragma once

// Chains of positive doubles built from a few shared significands and
// binary exponents over the whole double range, so that the rates of a
// chain coincide exactly (k1/J1 = k2/J2, k2/J3 = k1/J2, k1/J1 = k2/J3) or
// within units in the last place, and values lie far apart: where sums of
// rates drop or cancel terms.

#include "typed_chain.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

// Which rates coincide: values of one pair share a significand and differ
// by the same power of two.
enum class coincidence : std::uint8_t {
    none,
    left_rates,   // k1 / J1 = k2 / J2
    middle_rates, // k1 / J2 = k2 / J3
    end_rates,    // k1 / J1 = k2 / J3
    left_and_end, // both of those: J2 = J3
    count,
};

struct chain_parts {
    double significand[5] = {1, 1, 1, 1, 1}; // each in [1, 2)
    int exponent[5] = {};                    // of J1, k1, J2, k2, J3
    coincidence rates = coincidence::none;
    int nudged = 0;        // the value (0 to 4) moved by `ulps` units in the last place
    int ulps = 0;          // -3 to 3
    bool reversed = false; // typed from disk 3
};

// m 2^e, kept a positive finite double: the largest double above the
// range, the least subnormal below.
inline double positive_double(double m, int e) {
    double v = std::ldexp(m, e);
    if (!(v <= std::numeric_limits<double>::max()))
        return std::numeric_limits<double>::max();
    if (!(v > 0))
        return std::numeric_limits<double>::denorm_min();
    return v;
}

inline typed_chain chain_of_parts(const chain_parts& p) {
    enum { j1, k1, j2, k2, j3 };
    double m[5];
    int e[5];
    for (int i = 0; i < 5; ++i) {
        m[i] = p.significand[i];
        e[i] = p.exponent[i];
    }
    // The second value of each pair: the first's significand, its exponent
    // moved by the same step as the other pair's.
    auto pair = [&](int a, int b, int c, int d) { // a / b = c / d by c = a 2^s, d = b 2^s
        m[c] = m[a];
        m[d] = m[b];
        int s = e[d] - e[b];
        e[c] = e[a] + s;
    };
    switch (p.rates) {
    case coincidence::left_rates:
        pair(k1, j1, k2, j2);
        break;
    case coincidence::middle_rates:
        pair(k1, j2, k2, j3);
        break;
    case coincidence::end_rates:
        pair(k1, j1, k2, j3);
        break;
    case coincidence::left_and_end:
        pair(k1, j1, k2, j2);
        m[j3] = m[j2];
        e[j3] = e[j2];
        break;
    default:
        break;
    }
    typed_chain c;
    for (int i = 0; i < 5; ++i)
        c[i] = positive_double(m[i], e[i]);
    double& moved = c[p.nudged % 5];
    for (int n = 0; n < (p.ulps < 0 ? -p.ulps : p.ulps); ++n) {
        double next = std::nextafter(moved, p.ulps < 0 ? 0.0 : std::numeric_limits<double>::max());
        if (next > 0 && next <= std::numeric_limits<double>::max())
            moved = next;
    }
    if (p.reversed) {
        std::swap(c[0], c[4]);
        std::swap(c[1], c[3]);
    }
    return c;
}

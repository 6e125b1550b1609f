#include "design/chain_pairs.h"

#include <cmath>
#include <utility>

// The formulas of analysis/positive/positive_chain.cpp, whose comment says
// where they come from, in double-doubles: with the rates p = k1 / J1,
// u = k1 / J2, v = k2 / J2, q = k2 / J3 and delta = p - q read from the end
// where delta >= 0, every root is a sum of terms of one sign but w, whose
// cancellation its bound carries (bounded_pair.h's sums).

namespace {

// Inside this range every product of up to four values, and every rate,
// stays well inside the pair's window, where the window's argument holds
// for each operand.
bool in_fast_range(const chain_values& chain) {
    for (double v : chain.value)
        if (!(v >= 0x1p-100 && v <= 0x1p100))
            return false;
    return true;
}

struct oriented_values {
    bounded_pair j1, j2, j3, k1, k2;
    bounded_pair n; // k1 J3 - k2 J1, not negative
};

// n from exact products: accurate_sum lies within 3u^2 + 13u^3 of it
// however they cancel, so it is 0 only where n is, with n's sign.
oriented_values oriented(const chain_values& c) {
    double j1 = c[chain_value::j1], k1 = c[chain_value::k1], j2 = c[chain_value::j2];
    double k2 = c[chain_value::k2], j3 = c[chain_value::j3];
    double_double n = accurate_sum(two_product(k1, j3), negated(two_product(k2, j1)));
    if (n.hi < 0) {
        std::swap(j1, j3);
        std::swap(k1, k2);
        n = negated(n);
    }
    const bounded_pair nb = n.hi == 0 ? exact_pair(0) : pair_result(n, pair_rounding);
    return {exact_pair(j1), exact_pair(j2), exact_pair(j3), exact_pair(k1), exact_pair(k2), nb};
}

// a / b for exact doubles: q = RN(a / b) leaves the remainder a - q b,
// which is a double (a division's remainder is), found exactly from Dekker's
// q b (a - (q b).hi is exact by Sterbenz, and the exact result of taking
// away (q b).lo is a double, so no rounding); the remainder over b adds the
// quotient's next part, rounded by u of itself, at most u^2 of a / b.
bounded_pair quotient(const bounded_pair& a, const bounded_pair& b) {
    const double q = a.v.hi / b.v.hi;
    const double_double qb = two_product(q, b.v.hi);
    const double remainder = (a.v.hi - qb.hi) - qb.lo;
    return pair_result(fast_two_sum(q, remainder / b.v.hi), pair_rounding);
}

bounded_pair half(const bounded_pair& a) {
    return scaled(a, 0.5);
}

} // namespace

chain_pairs computed_pairs(const chain_values& chain) {
    chain_pairs out;
    if (!in_fast_range(chain)) {
        for (int i = 0; i < 2; ++i)
            out.omega[i] = out.f_hz[i] = pair_unbounded({0, 0});
        return out;
    }
    const oriented_values c = oriented(chain);
    const bounded_pair p = quotient(c.k1, c.j1);
    const bounded_pair q = quotient(c.k2, c.j3);
    const bounded_pair u = quotient(c.k1, c.j2);
    const bounded_pair v = quotient(c.k2, c.j2);
    const bounded_pair delta = c.n / (c.j1 * c.j3);
    const bounded_pair s_uv = u + v;
    const bounded_pair w = s_uv - delta;
    const bounded_pair s = sqrt(w * w + scaled(u, 4) * delta);
    const bounded_pair nu3 = half((s_uv + delta) + s);
    const bounded_pair t = u * delta;
    bounded_pair mu3;
    if (w.v.hi >= 0)
        mu3 = half(w + s);
    else
        mu3 = -t / half(w - s);
    const bounded_pair lambda[2] = {q + (v * delta) / nu3, p + mu3};
    for (int i = 0; i < 2; ++i) {
        out.omega[i] = sqrt(lambda[i]);
        out.f_hz[i] = out.omega[i] * inverse_two_pi_pair;
    }
    return out;
}

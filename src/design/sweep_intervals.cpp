#include "design/sweep_intervals.h"

#include "analysis/positive/exact_number.h"
#include "analysis/positive/exact_pi.h"
#include "design/rational_pair.h"
#include "design/rounded_17.h"

#include <cmath>

using boost::multiprecision::cpp_int;

namespace {

// c2 lambda^2 + c1 lambda + c0.
struct quadratic {
    exact_rational c[3];
};

// A double's value, exactly, from its own bits: Boost's conversion of a
// floating value goes through long double, x87 arithmetic on some builds.
exact_rational exact_of(double v) {
    const dyadic x = exact_value(v);
    if (x.e >= 0)
        return exact_rational(x.m << x.e);
    return exact_rational(x.m, cpp_int(1) << -x.e);
}

// The frequency equation's coefficients, lambda = omega^2: a2 = J1 J2 J3,
// a1 = -(k1 J2 J3 + (k1 + k2) J1 J3 + k2 J1 J2), a0 = k1 k2 (J1 + J2 + J3).
quadratic frequency_equation(const chain_values& v, chain_value swept, const exact_rational& s) {
    exact_rational x[chain_value_count];
    for (int i = 0; i < chain_value_count; ++i)
        x[i] = exact_of(v.value[static_cast<std::size_t>(i)]);
    x[static_cast<int>(swept)] = s;
    const exact_rational &j1 = x[0], &k1 = x[1], &j2 = x[2], &k2 = x[3], &j3 = x[4];
    return {{k1 * k2 * (j1 + j2 + j3), -(k1 * j2 * j3 + (k1 + k2) * j1 * j3 + k2 * j1 * j2),
             j1 * j2 * j3}};
}

// Linear in the swept value s: s A(lambda) + B(lambda).
struct linear_in_swept {
    quadratic a; // coefficient of s
    quadratic b; // at s = 0
};

linear_in_swept split_equation(const chain_values& v, chain_value swept) {
    linear_in_swept e;
    e.b = frequency_equation(v, swept, 0);
    const quadratic at_one = frequency_equation(v, swept, 1);
    for (int j = 0; j < 3; ++j)
        e.a.c[j] = at_one.c[j] - e.b.c[j];
    return e;
}

// sign(g(lambda)) for lambda = 4 pi^2 F^2, F > 0 rational: pi to more bits
// until the interval of g over lambda's bounds leaves 0. g not identically 0
// ends, as pi^2 is transcendental.
int sign_at_edge(const quadratic& g, const exact_rational& edge_hz) {
    if (g.c[0] == 0 && g.c[1] == 0 && g.c[2] == 0)
        return 0;
    const exact_rational four_f2 = 4 * edge_hz * edge_hz;
    for (unsigned bits = 128;; bits *= 2) {
        const pi_bounds pi = pi_within(bits);
        const cpp_int scale = cpp_int(1) << (2 * bits);
        const exact_rational lambda_lo = four_f2 * exact_rational(pi.lo * pi.lo, scale);
        const exact_rational lambda_hi = four_f2 * exact_rational(pi.hi * pi.hi, scale);
        exact_rational low = g.c[0];
        exact_rational high = g.c[0];
        exact_rational power_lo = 1;
        exact_rational power_hi = 1;
        for (int j = 1; j <= 2; ++j) {
            power_lo *= lambda_lo;
            power_hi *= lambda_hi;
            const bool positive = g.c[j] > 0;
            low += g.c[j] * (positive ? power_lo : power_hi);
            high += g.c[j] * (positive ? power_hi : power_lo);
        }
        if (low > 0)
            return 1;
        if (high < 0)
            return -1;
    }
}

// The swept value at which lambda = (2 pi edge)^2 is an eigenvalue:
// s = -B(lambda) / A(lambda), so sign(s - t) is that of -B - t A times A's.
decimal_17 swept_at_edge(const linear_in_swept& e, const exact_rational& edge_hz,
                         decimal_17 guess) {
    quadratic a = e.a;
    const int a_sign = sign_at_edge(a, edge_hz);
    return rounded_exactly(
        [&](const exact_fraction& t) {
            const exact_rational tr(t.n, t.d);
            quadratic g;
            for (int j = 0; j < 3; ++j)
                g.c[j] = -e.b.c[j] - tr * e.a.c[j];
            return a_sign * sign_at_edge(g, edge_hz);
        },
        guess);
}

// A guess of s from doubles, for the search to start near.
decimal_17 guess_at_edge(const linear_in_swept& e, const exact_rational& edge_hz, double fallback) {
    // Near doubles by the pairs' own conversion, which is the same on
    // every build.
    auto near = [](const exact_rational& x) { return pair_of(x).v.hi; };
    const double w = 2 * 3.14159265358979323846 * near(edge_hz);
    const double lambda = w * w;
    auto value = [&](const quadratic& q) {
        return (near(q.c[2]) * lambda + near(q.c[1])) * lambda + near(q.c[0]);
    };
    const double s = -value(e.b) / value(e.a);
    decimal_17 guess = decimal_of(std::isfinite(s) && s > 0 ? s : fallback);
    return guess;
}

enum class place { below, inside, above };

place place_of(checked_chain& chain, int mode, const frequency_band& band) {
    const int low = chain.compare_frequency(mode, band.low);
    if (low < 0 || (low == 0 && !band.closed))
        return place::below;
    const int high = chain.compare_frequency(mode, band.high);
    if (high > 0 || (high == 0 && !band.closed))
        return place::above;
    return place::inside;
}

} // namespace

unclear_interval unclear_interval_of(const sweep& s, int mode, const frequency_band& band) {
    unclear_interval out;
    if (band.low.exact > band.high.exact || (band.low.exact == band.high.exact && !band.closed))
        return out;
    const double lo = std::fmin(s.from, s.to);
    const double hi = std::fmax(s.from, s.to);
    chain_values at_lo = s.base;
    at_lo[s.swept] = lo;
    chain_values at_hi = s.base;
    at_hi[s.swept] = hi;
    checked_chain chain_lo(at_lo);
    checked_chain chain_hi(at_hi);
    const place first = place_of(chain_lo, mode, band);
    const place last = place_of(chain_hi, mode, band);
    // The frequency rises with a stiffness and falls with an inertia: the
    // band's edge met first and last along the sweep.
    const bool rising = is_stiffness(s.swept);
    const place before = rising ? place::below : place::above;
    const place after = rising ? place::above : place::below;
    if (first == after || last == before)
        return out;
    const linear_in_swept e = split_equation(s.base, s.swept);
    const exact_rational& entry = rising ? band.low.exact : band.high.exact;
    const exact_rational& exit = rising ? band.high.exact : band.low.exact;
    out.any = true;
    out.from_is_sweep_end = first == place::inside;
    out.to_is_sweep_end = last == place::inside;
    out.from = out.from_is_sweep_end ? decimal_of(lo)
                                     : swept_at_edge(e, entry, guess_at_edge(e, entry, lo));
    out.to =
        out.to_is_sweep_end ? decimal_of(hi) : swept_at_edge(e, exit, guess_at_edge(e, exit, hi));
    return out;
}

namespace {

// A limit's roots over integers, as exact_chain holds a chain's: for the
// comparisons of compare_frequency. kinds[i] for mode i + 2.
struct limit_roots {
    exact_chain roots;
    enum frequency_limit::kind kinds[2];
};

cpp_int common_denominator(const quadratic& q) {
    cpp_int d = 1;
    for (const exact_rational& c : q.c)
        d = boost::multiprecision::lcm(d, denominator(c));
    return d;
}

integer_surd rational_root(const cpp_int& n, const cpp_int& d) { // n / d, d > 0
    return {n, 0, d, 0};
}

// The roots of c2 lambda^2 + c1 lambda + c0 with c2, c0 >= 0 >= c1 (the sign
// pattern of the frequency equation, kept by its limits): two where both
// ends are positive; one at 0 where c0 is 0; one at infinity where c2 is.
limit_roots roots_of(const quadratic& q) {
    const cpp_int d = common_denominator(q);
    cpp_int c[3];
    for (int j = 0; j < 3; ++j)
        c[j] = numerator(q.c[j]) * (d / denominator(q.c[j]));
    limit_roots r{};
    r.roots.root = 0;
    r.kinds[0] = r.kinds[1] = frequency_limit::finite;
    if (c[2].is_zero()) {
        r.kinds[1] = frequency_limit::infinite;
        r.roots.lambda[0] = rational_root(c[0], -c[1]);
        if (c[0].is_zero())
            r.kinds[0] = frequency_limit::zero;
    } else if (c[0].is_zero()) {
        r.kinds[0] = frequency_limit::zero;
        r.roots.lambda[1] = rational_root(-c[1], c[2]);
    } else {
        r.roots.root = c[1] * c[1] - 4 * c[2] * c[0];
        for (int i = 0; i < 2; ++i)
            r.roots.lambda[i] = {-c[1], i == 0 ? -1 : 1, 2 * c[2], r.roots.root};
    }
    return r;
}

limit_roots limit_roots_of(const chain_values& base, chain_value swept, bool at_infinity) {
    const linear_in_swept e = split_equation(base, swept);
    return roots_of(at_infinity ? e.a : e.b);
}

// An estimate of the finite limit's decimal exponent from the roots' sizes.
decimal_17 limit_guess(const integer_surd& x) {
    const double bits = static_cast<double>(msb(abs(x.a)) + 1) - static_cast<double>(msb(x.e));
    const double log10_f = (bits / 2 - 2.65) * 0.30102999566398120;
    return {smallest_17_digits, static_cast<int>(std::floor(log10_f)), false};
}

} // namespace

sweep_limits limits_of(const chain_values& base, chain_value swept) {
    sweep_limits out;
    for (int end = 0; end < 2; ++end) {
        const limit_roots r = limit_roots_of(base, swept, end == 1);
        frequency_limit* limits = end == 0 ? out.at_zero : out.at_infinity;
        for (int i = 0; i < 2; ++i) {
            limits[i].kind = r.kinds[i];
            if (r.kinds[i] != frequency_limit::finite)
                continue;
            limits[i].hz = rounded_exactly(
                [&](const exact_fraction& t) { return compare_frequency(r.roots, i + 2, t); },
                limit_guess(r.roots.lambda[i]));
        }
    }
    return out;
}

int compare_limit(const chain_values& base, chain_value swept, bool at_infinity, int mode,
                  const exact_rational& hz) {
    const limit_roots r = limit_roots_of(base, swept, at_infinity);
    switch (r.kinds[mode - 2]) {
    case frequency_limit::zero:
        return hz > 0 ? -1 : (hz == 0 ? 0 : 1);
    case frequency_limit::infinite:
        return 1;
    case frequency_limit::finite:
        break;
    }
    return compare_frequency(r.roots, mode, exact_fraction{numerator(hz), denominator(hz)});
}

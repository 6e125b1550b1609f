#include "analysis/positive/positive_chain.h"

#include "analysis/positive/bounded_modes.h"
#include "analysis/positive/difference_of_products.h"
#include "analysis/positive/positive_solution.h"
#include "analysis/two_pi.h"

#include <utility>

// Where the formulas come from.
//
// With the rates p = k1 / J1, u = k1 / J2, v = k2 / J2 and q = k2 / J3, the
// disks' equations at the eigenvalue lambda = omega^2 are
//   lambda x1 = p (x1 - x2)
//   lambda x2 = u (x2 - x1) + v (x2 - x3)
//   lambda x3 = q (x3 - x2)
// The system's determinant is -lambda (lambda^2 - S lambda + P), with
// S = p + u + v + q and P = p v + p q + u q: the rigid-body root 0 and two
// elastic roots. The usual formula for those is a difference of nearly
// equal numbers wherever they lie close together or far apart.
//
// Shifted by p and by q, with delta = p - q = (k1 J3 - k2 J1) / (J1 J3),
// the same quadratic reads
//   mu^2 - (u + v - delta) mu - u delta = 0,   mu = lambda - p,
//   nu^2 - (u + v + delta) nu + v delta = 0,   nu = lambda - q,
// and both have the discriminant s^2 = w^2 + 4 u delta, w = u + v - delta.
// Read from the end where delta >= 0 (reading from the other end swaps J1
// with J3 and k1 with k2, which turns delta's sign), the roots of mu lie on
// either side of 0, mu2 <= 0 <= mu3, and both roots of nu are at least 0.
// Hence terms of one sign throughout:
//   mu3 = (w + s) / 2 and mu2 = -u delta / mu3 where w >= 0,
//   mu2 = (w - s) / 2 and mu3 = -u delta / mu2 where w < 0,
//   nu3 = (u + v + delta + s) / 2,
//   lambda2 = q + v delta / nu3 (nu2 = v delta / nu3),
//   lambda3 = p + mu3.
// Two differences remain, and both are taken from exact products: delta's
// numerator k1 J3 - k2 J1 (difference_of_products), and w, which a weak
// shaft makes small beside u + v (shifted_sum).
//
// Shapes, normalised to x1 = 1: disk 1's equation gives x2 = -mu / p, and
// disk 3's gives x3 = -q x2 / nu = q mu / (p nu), taken for mode 3. In
// mode 2, nu2 is 0 where delta is, so x3 comes there from zero net angular
// momentum: the equations times J1, J2 and J3 add up to
// lambda (J1 x1 + J2 x2 + J3 x3) = 0, so x3 = -(J1 + J2 x2) / J3, with
// x2 = -mu2 / p >= 0. A chain read from the other end gives the shape from
// disk 3 outwards, y; normalised to disk 1 it is (1, y2 / y3, 1 / y3).
// omega = sqrt(lambda), and f = omega / (2 pi): computed with the double
// nearest to 2 pi, whose unit roundoff the bound counts, and decided, where
// the bound leaves the digits open, with pi itself.
//
// Every step carries a bound on its relative error (bounded.h). A sum of
// terms of one sign keeps a bound no larger than the larger of its terms',
// plus its own rounding, so no bound grows by cancellation. Where a bound
// leaves the printed digits open (bounded_printing.h), the exact chain
// decides them (exact_chain.h): the unshifted quadratic over integers, x2
// from disk 1's equation and x3 from the angular momentum in both modes. A
// step that cannot bound its result (a shifted sum that comes out 0) gives
// no bound, which every later step passes on, so the exact chain decides
// every number that depends on it.

namespace {

// The typed values, read from the end where p - q comes out not negative.
struct oriented_chain {
    xdouble j1, j2, j3, k1, k2;
    bounded n; // k1 J3 - k2 J1, not negative
    bool reversed = false;
};

oriented_chain oriented(const disk_chain& chain) {
    oriented_chain c{
        .j1 = to_xdouble(chain.typed_inertia(1).raw()),
        .j2 = to_xdouble(chain.typed_inertia(2).raw()),
        .j3 = to_xdouble(chain.typed_inertia(3).raw()),
        .k1 = to_xdouble(chain.typed_stiffness(1).raw()),
        .k2 = to_xdouble(chain.typed_stiffness(2).raw()),
        .n = {},
    };
    // The one difference that decides nearly equal roots, from exact
    // products: the rounded rates would lose it. Kahan's difference of
    // products lies within twice the unit roundoff (2^-52) of the exact
    // value, relative to it (Jeannerod, Louvet and Muller 2013), so it is 0
    // only where that is: a 0 here is exact. Relative to the computed value
    // that is 2^-52 / (1 - 2^-52), which two rounding_bound cover.
    xdouble n = difference_of_products(c.k1, c.j3, c.k2, c.j1);
    c.n = {n, is_zero(n) ? 0 : 2 * rounding_bound};
    if (is_negative(c.n.v)) {
        std::swap(c.j1, c.j3);
        std::swap(c.k1, c.k2);
        c.n = -c.n;
        c.reversed = true;
    }
    return c;
}

// (u + v) - delta, with delta = N / (J1 J3): where the weak shaft leaves it
// a small difference of large terms, its leading part still comes right.
xdouble shifted_difference(const oriented_chain& c) {
    xdouble_dd n = exact_product(c.k1, c.j3) - exact_product(c.k2, c.j1);
    xdouble_dd delta_dd = n / exact_product(c.j1, c.j3);
    return leading((quotient(c.k1, c.j2) + quotient(c.k2, c.j2)) - delta_dd);
}

// w = (u + v) - delta from shifted_difference, with U = u + v and D = delta
// exact, and eps = 2^-53 the unit roundoff (the bounds of double_double.h):
// - each rate's quotient lies within eps^2 of it, so their sum lies within
//   (1 + eps^2)(1 + 3eps^2 + 13eps^3) - 1 < 5eps^2 of U;
// - N = k1 J3 - k2 J1 from exact products lies within 3eps^2 + 13eps^3 of N
//   however they cancel, and N / (J1 J3) within 7eps^2 more: 11eps^2 of D;
// - the difference adds 3eps^2 + 13eps^3 of itself, at most U + D.
// So the double-double w lies within 8eps^2 U + 15eps^2 D < 2^-102 (U + D) of
// the exact w, and a term that a sum with its own exponent drops (more than
// 300 binary places below the other) adds less than 2^-290 (U + D). The bound
// takes 2^-96 of the computed u + v and delta, which lie within 2^-48 of U
// and D: over 2^5 times what is needed, the rounding of the ratios included.
// Taking the leading part adds eps of w, within the rounding_bound added
// last. A w that comes out 0 may have lost all that tells it from 0, so it
// has no bound, and nothing computed from it has one.
bounded shifted_sum(const oriented_chain& c, xdouble s_uv, xdouble delta) {
    xdouble w = shifted_difference(c);
    if (w.m == 0)
        return {w, no_bound()};
    double r = 0x1p-96 * (magnitude_ratio(s_uv, w) + magnitude_ratio(delta, w));
    return {w, kept(r * (1 + rounding_bound) + rounding_bound)};
}

} // namespace

bounded_modes computed_modes(const disk_chain& chain) {
    const oriented_chain c = oriented(chain);
    const bounded j1 = exactly(c.j1);
    const bounded j2 = exactly(c.j2);
    const bounded j3 = exactly(c.j3);
    const bounded k1 = exactly(c.k1);
    const bounded k2 = exactly(c.k2);
    const bounded p = k1 / j1;
    const bounded q = k2 / j3;
    const bounded u = k1 / j2;
    const bounded v = k2 / j2;
    const bounded delta = c.n / (j1 * j3); // p - q

    // mu = lambda - p and nu = lambda - q solve the quadratic shifted by p and
    // by q; each root comes from a sum of terms of one sign, the other as the
    // product of the roots over it.
    const bounded s_uv = u + v;
    const bounded w = shifted_sum(c, s_uv.v, delta.v);
    const bounded four = exactly(to_xdouble(4));
    const bounded s = sqrt(w * w + (four * u) * delta);
    const bounded nu3 = half((s_uv + delta) + s);
    const bounded t = u * delta;
    bounded mu2;
    bounded mu3;
    if (!is_negative(w.v)) {
        mu3 = half(w + s);
        mu2 = -t / mu3;
    } else {
        mu2 = half(w - s);
        mu3 = -t / mu2;
    }
    const bounded lambda[2] = {q + (v * delta) / nu3, p + mu3};

    bounded_modes modes;
    const bounded two_pi_near = {to_xdouble(two_pi_nearest), rounding_bound};
    for (int i = 0; i < 2; ++i) {
        bounded omega = sqrt(lambda[i]);
        modes.omega[i] = omega;
        modes.f_hz[i] = omega / two_pi_near;
    }

    // Disk 1 = 1 on the oriented chain. Mode 2 from zero net angular
    // momentum, mode 3 from disk 3's equation: terms of one sign in each.
    const bounded one = exactly(to_xdouble(1));
    bounded y[3][3] = {{one, one, one}};
    y[1][0] = one;
    y[1][1] = -mu2 / p;
    y[1][2] = -(j1 + j2 * y[1][1]) / j3;
    y[2][0] = one;
    y[2][1] = -mu3 / p;
    y[2][2] = (q * mu3) / (p * nu3);
    for (int mode = 0; mode < 3; ++mode) {
        modes.shape[mode][0] = one;
        if (c.reversed) {
            modes.shape[mode][1] = y[mode][1] / y[mode][2];
            modes.shape[mode][2] = one / y[mode][2];
        } else {
            modes.shape[mode][1] = y[mode][1];
            modes.shape[mode][2] = y[mode][2];
        }
    }
    return modes;
}

bool is_positive_chain(const disk_chain& chain) {
    const real zero{0};
    for (int j = 1; j <= disk_count; ++j)
        if (!(chain.typed_inertia(j) > zero && is_finite(chain.typed_inertia(j))))
            return false;
    for (int j = 1; j <= disk_count - 1; ++j)
        if (!(chain.typed_stiffness(j) > zero && is_finite(chain.typed_stiffness(j))))
            return false;
    return true;
}

positive_chain_modes printed_modes(positive_solution& solution) {
    positive_chain_modes modes;
    for (int mode = 2; mode <= 3; ++mode) {
        modes.omega[mode - 2] = solution.omega(mode);
        modes.f_hz[mode - 2] = solution.frequency(mode);
    }
    for (int mode = 1; mode <= 3; ++mode)
        for (int disk = 1; disk <= 3; ++disk)
            modes.shape[mode - 1][disk - 1] = solution.shape(mode, disk);
    return modes;
}

positive_chain_modes solve_positive_chain(const disk_chain& chain) {
    positive_solution solution(chain);
    return printed_modes(solution);
}

positive_chain_modes solve_positive_chain_exactly(const disk_chain& chain) {
    positive_solution solution(chain, false);
    return printed_modes(solution);
}

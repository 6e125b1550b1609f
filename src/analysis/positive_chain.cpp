#include "analysis/positive_chain.h"

#include <cmath>
#include <utility>

namespace {

const xdouble two_pi = to_xdouble(std::atan2(0.0, -1.0) + std::atan2(0.0, -1.0));

// The typed values, read from the end where p - q comes out not negative.
struct oriented_chain {
    xdouble j1, j2, j3, k1, k2;
    xdouble n; // k1 J3 - k2 J1, not negative
    bool reversed = false;
};

oriented_chain oriented(const disk_shaft_model& model) {
    oriented_chain c{
        .j1 = to_xdouble(model.typed_inertia[1].raw()),
        .j2 = to_xdouble(model.typed_inertia[2].raw()),
        .j3 = to_xdouble(model.typed_inertia[3].raw()),
        .k1 = to_xdouble(model.typed_stiffness[1].raw()),
        .k2 = to_xdouble(model.typed_stiffness[2].raw()),
        .n = {},
    };
    // The one difference that decides nearly equal roots, from exact
    // products: the rounded rates would lose it.
    c.n = difference_of_products(c.k1, c.j3, c.k2, c.j1);
    if (is_negative(c.n)) {
        std::swap(c.j1, c.j3);
        std::swap(c.k1, c.k2);
        c.n = -c.n;
        c.reversed = true;
    }
    return c;
}

// (u + v) - delta, with delta = N / (J1 J3): where the weak shaft leaves it
// a small difference of large terms, its leading part still comes right.
xdouble shifted_sum(const oriented_chain& c) {
    xdouble_dd n = exact_product(c.k1, c.j3) - exact_product(c.k2, c.j1);
    xdouble_dd delta = n / exact_product(c.j1, c.j3);
    return leading((quotient(c.k1, c.j2) + quotient(c.k2, c.j2)) - delta);
}

} // namespace

positive_chain_modes solve_positive_chain(const disk_shaft_model& model) {
    const oriented_chain c = oriented(model);
    const xdouble p = c.k1 / c.j1;
    const xdouble q = c.k2 / c.j3;
    const xdouble u = c.k1 / c.j2;
    const xdouble v = c.k2 / c.j2;
    const xdouble delta = c.n / (c.j1 * c.j3); // p - q

    // mu = lambda - p and nu = lambda - q solve the quadratic shifted by p and
    // by q; each root comes from a sum of terms of one sign, the other as the
    // product of the roots over it.
    const xdouble s_uv = u + v;
    const xdouble w = shifted_sum(c);
    const xdouble s = sqrt(w * w + (to_xdouble(4) * u) * delta);
    const xdouble nu3 = half((s_uv + delta) + s);
    const xdouble t = u * delta;
    xdouble mu2;
    xdouble mu3;
    if (!is_negative(w)) {
        mu3 = half(w + s);
        mu2 = -t / mu3;
    } else {
        mu2 = half(w - s);
        mu3 = -t / mu2;
    }
    const xdouble lambda[2] = {q + (v * delta) / nu3, p + mu3};

    positive_chain_modes modes;
    for (int i = 0; i < 2; ++i) {
        xdouble f = sqrt(lambda[i]) / two_pi;
        modes.f_hz[i] = f;
        modes.omega[i] = two_pi * f;
    }

    // Disk 1 = 1 on the oriented chain. Mode 2 from zero net angular
    // momentum, mode 3 from disk 3's equation: terms of one sign in each.
    const xdouble one = to_xdouble(1);
    xdouble y[3][3] = {{one, one, one}};
    y[1][0] = one;
    y[1][1] = -mu2 / p;
    y[1][2] = -(c.j1 + c.j2 * y[1][1]) / c.j3;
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

#include "analysis/positive_chain.h"

#include "analysis/bounded.h"
#include "analysis/bounded_printing.h"
#include "analysis/exact_chain.h"
#include "analysis/exact_printing.h"

#include <optional>
#include <utility>

namespace {

// The double nearest to 2 pi, within one unit roundoff of it.
const bounded two_pi = {to_xdouble(0x1.921fb54442d18p+2), rounding_bound};

// The typed values, read from the end where p - q comes out not negative.
struct oriented_chain {
    xdouble j1, j2, j3, k1, k2;
    bounded n; // k1 J3 - k2 J1, not negative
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
    // products: the rounded rates would lose it. Kahan's difference of
    // products lies within 2 units roundoff of the exact value, and is 0
    // only where that is.
    c.n = {difference_of_products(c.k1, c.j3, c.k2, c.j1), 2 * rounding_bound};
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
// Every double-double step errs by a few units in the 104th bit of its
// operands, far below 2^-96 of them; the leading part adds a rounding.
bounded shifted_sum(const oriented_chain& c, xdouble s_uv, xdouble delta) {
    xdouble_dd n = exact_product(c.k1, c.j3) - exact_product(c.k2, c.j1);
    xdouble_dd delta_dd = n / exact_product(c.j1, c.j3);
    xdouble w = leading((quotient(c.k1, c.j2) + quotient(c.k2, c.j2)) - delta_dd);
    if (w.m == 0)
        return {w, no_bound()};
    double r = 0x1p-96 * (magnitude_ratio(s_uv, w) + magnitude_ratio(delta, w));
    return {w, kept(r * (1 + rounding_bound) + rounding_bound)};
}

// The 13 numbers before they are printed, each with its bound.
struct bounded_modes {
    bounded omega[2];
    bounded f_hz[2];
    bounded shape[3][3];
};

bounded_modes computed_modes(const oriented_chain& c) {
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
    const bounded s = sqrt(w * w + (exactly(to_xdouble(4)) * u) * delta);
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
    for (int i = 0; i < 2; ++i) {
        modes.omega[i] = sqrt(lambda[i]);
        modes.f_hz[i] = modes.omega[i] / two_pi;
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

// The exact chain, built at the first number its bound leaves open.
class exact_decider {
  public:
    explicit exact_decider(const disk_shaft_model& model) : model_(model) {}

    printed_number omega(const bounded& x, int mode) {
        return decided(x, [&](const exact_rational& t) { return compare_omega(chain(), mode, t); });
    }
    printed_number frequency(const bounded& x, int mode) {
        return decided(
            x, [&](const exact_rational& t) { return compare_frequency(chain(), mode, t); });
    }
    printed_number shape(const bounded& x, int mode, int disk) {
        return decided(
            x, [&](const exact_rational& t) { return compare_shape(chain(), mode, disk, t); });
    }

  private:
    const exact_chain& chain() {
        if (!chain_)
            chain_ = exact_chain_of(model_);
        return *chain_;
    }
    template <class Compare> printed_number decided(const bounded& x, Compare compare) {
        printed_number p;
        if (printed_within_bound(x, p))
            return p;
        return printed_exactly(compare, x.v);
    }

    const disk_shaft_model& model_;
    std::optional<exact_chain> chain_;
};

} // namespace

positive_chain_modes solve_positive_chain(const disk_shaft_model& model) {
    const bounded_modes b = computed_modes(oriented(model));
    exact_decider exact(model);
    positive_chain_modes modes;
    for (int i = 0; i < 2; ++i) {
        modes.omega[i] = exact.omega(b.omega[i], i + 2);
        modes.f_hz[i] = exact.frequency(b.f_hz[i], i + 2);
    }
    for (int disk = 0; disk < 3; ++disk)
        modes.shape[0][disk] = {1.0, false, false};
    for (int mode = 2; mode <= 3; ++mode)
        for (int disk = 1; disk <= 3; ++disk)
            modes.shape[mode - 1][disk - 1] = exact.shape(b.shape[mode - 1][disk - 1], mode, disk);
    return modes;
}

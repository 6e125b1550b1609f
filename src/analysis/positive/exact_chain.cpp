#include "analysis/positive/exact_chain.h"

#include "analysis/positive/exact_pi.h"

#include <algorithm>
#include <cmath>

using boost::multiprecision::cpp_int;

namespace {

// m 2^k, k not negative where m is not 0.
cpp_int times_power_of_two(const cpp_int& m, int k) {
    return m.is_zero() ? m : cpp_int(m * power_of_two(static_cast<unsigned>(k)));
}

dyadic operator*(const dyadic& a, const dyadic& b) {
    return {a.m * b.m, a.e + b.e};
}
dyadic operator-(const dyadic& a) {
    return {-a.m, a.e};
}
dyadic operator+(const dyadic& a, const dyadic& b) {
    if (a.m.is_zero())
        return b;
    if (b.m.is_zero())
        return a;
    int e = std::min(a.e, b.e);
    return {times_power_of_two(a.m, a.e - e) + times_power_of_two(b.m, b.e - e), e};
}
dyadic operator-(const dyadic& a, const dyadic& b) {
    return a + -b;
}

unsigned twos_in(const cpp_int& x) {
    return static_cast<unsigned>(lsb(abs(x)));
}

// x / 2^twos for x a multiple of it, whatever its sign.
cpp_int halved(const cpp_int& x, unsigned twos) {
    cpp_int m = abs(x) >> twos;
    return x.sign() < 0 ? cpp_int(-m) : m;
}

// (a + b sqrt(root)) / e.
struct dyadic_surd {
    dyadic a, b, e;
};

// Over integers, with the powers of two common to all three taken out.
integer_surd over_integers(const dyadic_surd& x, const cpp_int& root) {
    int lowest = x.e.e;
    if (!x.a.m.is_zero())
        lowest = std::min(lowest, x.a.e);
    if (!x.b.m.is_zero())
        lowest = std::min(lowest, x.b.e);
    integer_surd s;
    s.a = times_power_of_two(x.a.m, x.a.e - lowest);
    s.b = times_power_of_two(x.b.m, x.b.e - lowest);
    s.e = times_power_of_two(x.e.m, x.e.e - lowest);
    unsigned twos = twos_in(s.e);
    if (!s.a.is_zero())
        twos = std::min(twos, twos_in(s.a));
    if (!s.b.is_zero())
        twos = std::min(twos, twos_in(s.b));
    s.a = halved(s.a, twos);
    s.b = halved(s.b, twos);
    s.e = halved(s.e, twos);
    s.b_squared_root = s.b * s.b * root;
    return s;
}

// sign(x - t) for x = (a + b sqrt(root)) / e: times e d > 0,
// (a d - n e) + b d sqrt(root), with (b d)^2 root from b^2 root.
int compared(const integer_surd& x, const cpp_int& n, const cpp_int& d, const cpp_int& root) {
    cpp_int p = x.a * d - n * x.e;
    int q_sign = root.is_zero() ? 0 : x.b.sign();
    int sp = p.sign();
    if (q_sign == 0 || sp == q_sign)
        return sp == 0 ? q_sign : sp;
    if (sp == 0)
        return q_sign;
    int larger = cpp_int(p * p).compare(cpp_int(x.b_squared_root * d * d));
    return larger > 0 ? sp : (larger < 0 ? q_sign : 0);
}

} // namespace

int sign_of_surd(const cpp_int& a, const cpp_int& b, const cpp_int& root) {
    integer_surd x{a, b, 1, b * b * root};
    return compared(x, 0, 1, root);
}

exact_chain exact_chain_of(const disk_chain& chain) {
    const dyadic j1 = exact_value(chain.typed_inertia(1).raw());
    const dyadic j2 = exact_value(chain.typed_inertia(2).raw());
    const dyadic j3 = exact_value(chain.typed_inertia(3).raw());
    const dyadic k1 = exact_value(chain.typed_stiffness(1).raw());
    const dyadic k2 = exact_value(chain.typed_stiffness(2).raw());
    const dyadic a2 = j1 * j2 * j3;
    const dyadic a1 = -(k1 * j2 * j3 + (k1 + k2) * j1 * j3 + k2 * j1 * j2);
    const dyadic a0 = k1 * k2 * (j1 + j2 + j3);
    const dyadic four = {4, 0};
    dyadic discriminant = a1 * a1 - four * a2 * a0;

    // sqrt(m 2^e) = 2^(e / 2) sqrt(m) with e even: the root is m, less its
    // factors of 4.
    exact_chain c;
    c.root = discriminant.m;
    int e = discriminant.e;
    if (e % 2 != 0) {
        c.root *= 2;
        --e;
    }
    if (!c.root.is_zero()) {
        unsigned fours = twos_in(c.root) / 2;
        c.root >>= 2 * fours;
        e += 2 * static_cast<int>(fours);
    }
    const int root_scale = e / 2;

    for (int mode = 2; mode <= 3; ++mode) {
        // lambda = (-a1 -+ sqrt(discriminant)) / (2 a2).
        const dyadic_surd lambda{-a1, {mode == 2 ? -1 : 1, root_scale}, {a2.m, a2.e + 1}};
        // x2 = 1 - lambda J1 / k1 = (k1 e - J1 a - J1 b sqrt(root)) / (k1 e).
        const dyadic_surd x2{k1 * lambda.e - j1 * lambda.a, -(j1 * lambda.b), k1 * lambda.e};
        // x3 = -(J1 + J2 x2) / J3.
        const dyadic_surd x3{-(j1 * x2.e + j2 * x2.a), -(j2 * x2.b), j3 * x2.e};
        c.lambda[mode - 2] = over_integers(lambda, c.root);
        c.shape[mode - 2][0] = over_integers(x2, c.root);
        c.shape[mode - 2][1] = over_integers(x3, c.root);
    }
    return c;
}

int compare_omega(const exact_chain& c, int mode, const exact_fraction& t) {
    if (t.n.sign() < 0)
        return 1;
    // omega >= t exactly when lambda >= t^2 = n^2 / d^2.
    return compared(c.lambda[mode - 2], t.n * t.n, t.d * t.d, c.root);
}

int compare_frequency(const exact_chain& c, int mode, const exact_fraction& t) {
    if (t.n.sign() <= 0)
        return 1; // f > 0 for a chain of positive values
    // f >= t exactly when lambda >= 4 pi^2 t^2; pi within lo and hi over 2^bits.
    const cpp_int four_n_squared = 4 * t.n * t.n;
    for (unsigned bits = 128;; bits *= 2) {
        pi_bounds pi = pi_within(bits);
        const cpp_int d = t.d * t.d * power_of_two(2 * bits);
        if (compared(c.lambda[mode - 2], pi.hi * pi.hi * four_n_squared, d, c.root) > 0)
            return 1;
        if (compared(c.lambda[mode - 2], pi.lo * pi.lo * four_n_squared, d, c.root) < 0)
            return -1;
    }
}

int compare_shape(const exact_chain& c, int mode, int disk, const exact_fraction& t) {
    if (disk == 1)
        return cpp_int(t.d - t.n).sign();
    return compared(c.shape[mode - 2][disk - 2], t.n, t.d, c.root);
}

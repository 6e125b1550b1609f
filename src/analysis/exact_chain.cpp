#include "analysis/exact_chain.h"

#include "analysis/exact_pi.h"

#include <cmath>

using boost::multiprecision::cpp_int;

namespace {

// A finite double is an integer times a power of two.
exact_rational exact_value(double v) {
    int exponent = 0;
    double significand = std::frexp(v, &exponent);
    auto integer = static_cast<long long>(std::ldexp(significand, 53));
    cpp_int n = integer;
    exponent -= 53;
    if (exponent >= 0)
        return exact_rational(n << exponent);
    return exact_rational(n, cpp_int(1) << -exponent);
}

int sign_of(const exact_rational& x) {
    return x.sign();
}

} // namespace

exact_chain exact_chain_of(const disk_shaft_model& model) {
    exact_chain c;
    c.j1 = exact_value(model.typed_inertia[1].raw());
    c.j2 = exact_value(model.typed_inertia[2].raw());
    c.j3 = exact_value(model.typed_inertia[3].raw());
    c.k1 = exact_value(model.typed_stiffness[1].raw());
    c.k2 = exact_value(model.typed_stiffness[2].raw());
    exact_rational a2 = c.j1 * c.j2 * c.j3;
    exact_rational a1 = -(c.k1 * c.j2 * c.j3 + (c.k1 + c.k2) * c.j1 * c.j3 + c.k2 * c.j1 * c.j2);
    exact_rational a0 = c.k1 * c.k2 * (c.j1 + c.j2 + c.j3);
    c.centre = -a1 / (2 * a2);
    c.radius_factor = 1 / (2 * a2);
    c.discriminant = a1 * a1 - 4 * a2 * a0;
    return c;
}

int sign_of(const quadratic_surd& x, const exact_rational& d) {
    int sa = sign_of(x.a);
    int sb = d.sign() == 0 ? 0 : sign_of(x.b);
    if (sb == 0 || sa == sb)
        return sa == 0 ? sb : sa;
    if (sa == 0)
        return sb;
    // Opposite signs: the larger square wins.
    const exact_rational a_squared = x.a * x.a;
    const exact_rational b_squared_d = x.b * x.b * d;
    int larger = a_squared.compare(b_squared_d);
    return larger > 0 ? sa : (larger < 0 ? sb : 0);
}

quadratic_surd eigenvalue(const exact_chain& c, int mode) {
    return {c.centre, mode == 2 ? exact_rational(-c.radius_factor) : c.radius_factor};
}

quadratic_surd shape_component(const exact_chain& c, int mode, int disk) {
    if (disk == 1)
        return {1, 0};
    // x2 = 1 - lambda J1 / k1, linear in lambda.
    quadratic_surd lambda = eigenvalue(c, mode);
    exact_rational rate = c.j1 / c.k1;
    quadratic_surd x2{1 - lambda.a * rate, -lambda.b * rate};
    if (disk == 2)
        return x2;
    // J1 + J2 x2 + J3 x3 = 0.
    return {-(c.j1 + c.j2 * x2.a) / c.j3, -(c.j2 * x2.b) / c.j3};
}

int compare_omega(const exact_chain& c, int mode, const exact_rational& t) {
    if (t.sign() < 0)
        return 1;
    quadratic_surd lambda = eigenvalue(c, mode);
    return sign_of(quadratic_surd{lambda.a - t * t, lambda.b}, c.discriminant);
}

int compare_frequency(const exact_chain& c, int mode, const exact_rational& t) {
    if (t.sign() <= 0)
        return 1; // f > 0 for a chain of positive values
    quadratic_surd lambda = eigenvalue(c, mode);
    // f >= t exactly when lambda >= 4 pi^2 t^2.
    for (unsigned bits = 128;; bits *= 2) {
        pi_bounds pi = pi_within(bits);
        exact_rational scale = exact_rational(cpp_int(1) << bits);
        exact_rational lo = exact_rational(pi.lo) / scale;
        exact_rational hi = exact_rational(pi.hi) / scale;
        exact_rational four_t_squared = 4 * t * t;
        if (sign_of(quadratic_surd{lambda.a - hi * hi * four_t_squared, lambda.b}, c.discriminant) >
            0)
            return 1;
        if (sign_of(quadratic_surd{lambda.a - lo * lo * four_t_squared, lambda.b}, c.discriminant) <
            0)
            return -1;
    }
}

int compare_shape(const exact_chain& c, int mode, int disk, const exact_rational& t) {
    quadratic_surd x = shape_component(c, mode, disk);
    return sign_of(quadratic_surd{x.a - t, x.b}, c.discriminant);
}

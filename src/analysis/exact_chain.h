#pragma once

#include "analysis/model.h"

#include <boost/multiprecision/cpp_int.hpp>

using exact_rational = boost::multiprecision::cpp_rational;

// a + b sqrt(d), d not negative.
struct quadratic_surd {
    exact_rational a;
    exact_rational b;
};

// A chain of positive values exactly as read. Its elastic roots solve
// a2 lambda^2 + a1 lambda + a0 = 0, a2 = J1 J2 J3,
// a1 = -(k1 J2 J3 + (k1 + k2) J1 J3 + k2 J1 J2), a0 = k1 k2 (J1 + J2 + J3),
// so lambda = centre -+ radius_factor sqrt(discriminant).
struct exact_chain {
    exact_rational j1, j2, j3, k1, k2;
    exact_rational centre;
    exact_rational radius_factor;
    exact_rational discriminant;
};

exact_chain exact_chain_of(const disk_shaft_model& model);

// The sign of a + b sqrt(d): -1, 0 or 1.
int sign_of(const quadratic_surd& x, const exact_rational& d);

// The elastic root of mode 2 (the smaller) or 3.
quadratic_surd eigenvalue(const exact_chain& c, int mode);
// Component `disk` (1 to 3) of the shape of mode 2 or 3 normalised to disk 1:
// disk 1's equation gives disk 2, zero angular momentum disk 3.
quadratic_surd shape_component(const exact_chain& c, int mode, int disk);

// sign(omega - t) for the circular frequency sqrt(lambda) of mode 2 or 3.
int compare_omega(const exact_chain& c, int mode, const exact_rational& t);
// sign(f - t) for f = sqrt(lambda) / (2 pi): pi taken to more bits until
// decided, which ends for every t but 0, as pi is transcendental.
int compare_frequency(const exact_chain& c, int mode, const exact_rational& t);
// sign(x - t) for shape component x.
int compare_shape(const exact_chain& c, int mode, int disk, const exact_rational& t);

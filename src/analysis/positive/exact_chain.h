#pragma once

#include "analysis/disk_chain.h"
#include "analysis/positive/exact_number.h"

#include <boost/multiprecision/cpp_int.hpp>

using exact_rational = boost::multiprecision::cpp_rational;

// (a + b sqrt(root)) / e in integers, e > 0, with b^2 root kept for the
// comparisons.
struct integer_surd {
    boost::multiprecision::cpp_int a, b, e, b_squared_root;
};

// A chain of positive values exactly as read. Its elastic roots solve
// a2 lambda^2 + a1 lambda + a0 = 0, a2 = J1 J2 J3,
// a1 = -(k1 J2 J3 + (k1 + k2) J1 J3 + k2 J1 J2), a0 = k1 k2 (J1 + J2 + J3),
// so lambda = (-a1 -+ sqrt(a1^2 - 4 a2 a0)) / (2 a2). Disk 1's equation gives
// the shape's disk 2, x2 = 1 - lambda J1 / k1, and zero angular momentum
// disk 3, x3 = -(J1 + J2 x2) / J3. The values read are binary fractions, so
// all of these are surds over one integer root: the discriminant less its
// even powers of two.
struct exact_chain {
    boost::multiprecision::cpp_int root;
    integer_surd lambda[2];   // modes 2 and 3
    integer_surd shape[2][2]; // modes 2 and 3, disks 2 and 3
};

exact_chain exact_chain_of(const disk_chain& chain);

// The sign of a + b sqrt(root), root not negative: -1, 0 or 1.
int sign_of_surd(const boost::multiprecision::cpp_int& a, const boost::multiprecision::cpp_int& b,
                 const boost::multiprecision::cpp_int& root);

// sign(omega - t) for the circular frequency sqrt(lambda) of mode 2 or 3.
int compare_omega(const exact_chain& c, int mode, const exact_fraction& t);
// sign(f - t) for f = sqrt(lambda) / (2 pi): pi taken to more bits until
// decided, which ends for every t but 0, as pi is transcendental.
int compare_frequency(const exact_chain& c, int mode, const exact_fraction& t);
// sign(x - t) for shape component x (disk 1 to 3).
int compare_shape(const exact_chain& c, int mode, int disk, const exact_fraction& t);

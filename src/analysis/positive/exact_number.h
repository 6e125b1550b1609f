#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>

// The exact numbers of the positive path's decisions: fractions of integers
// and integers times powers of two, which is what every double is.

// n / d with d > 0, not reduced: a comparison needs no common factor taken
// out, which costs more than the comparison itself.
struct exact_fraction {
    boost::multiprecision::cpp_int n;
    boost::multiprecision::cpp_int d = 1;
};

// m 2^e: sums, differences and products of doubles stay such numbers, so no
// common factor ever needs to be found.
struct dyadic {
    boost::multiprecision::cpp_int m;
    int e = 0;
};

// 2^k, by setting its bit: no shift for the optimiser to misjudge.
inline boost::multiprecision::cpp_int power_of_two(unsigned k) {
    boost::multiprecision::cpp_int p = 0;
    bit_set(p, k);
    return p;
}

// A finite double exactly: its 53-bit significand as an integer, times a
// power of two.
inline dyadic exact_value(double v) {
    int exponent = 0;
    double significand = std::frexp(v, &exponent);
    return {boost::multiprecision::cpp_int(static_cast<long long>(std::ldexp(significand, 53))),
            exponent - 53};
}

#pragma once

#include <boost/multiprecision/cpp_int.hpp>

// pi lies within lo / 2^bits and hi / 2^bits, hi - lo a few units.
struct pi_bounds {
    boost::multiprecision::cpp_int lo;
    boost::multiprecision::cpp_int hi;
    unsigned bits = 0;
};

pi_bounds pi_within(unsigned bits);

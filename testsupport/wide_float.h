#pragma once

#include <limits>

// The floating type of the tests' references, of at least 113 significand
// bits so that the product of two doubles is exact in it: __float128 where
// the compiler has it, long double where that is as wide (IEEE quadruple, as
// on aarch64 Linux). Elsewhere long double stands in so that the tests
// compile, and they skip with wide_float_missing as their reason.
#ifdef __SIZEOF_FLOAT128__
__extension__ typedef __float128 wide_float;
inline constexpr bool wide_float_exact = true;
#else
typedef long double wide_float;
inline constexpr bool wide_float_exact = std::numeric_limits<long double>::digits >= 113;
#endif

inline constexpr const char* wide_float_missing =
    "no floating type of 113 significand bits here (no __float128, and long double is "
    "narrower): the exact references need one";

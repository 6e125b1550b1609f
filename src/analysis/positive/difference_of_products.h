#pragma once

#include "analysis/positive/xdouble.h"

// a d - b c by Kahan's difference of products: at most 2 ulp off, however
// close the two products lie.
inline xdouble difference_of_products(xdouble a, xdouble d, xdouble b, xdouble c) {
    xdouble w = b * c;
    xdouble error = fused_multiply_add(-b, c, w);
    xdouble f = fused_multiply_add(a, d, -w);
    return f + error;
}

#pragma once

// The logarithm and the exponential made of plain double operations, not the
// C library's, whose last bits differ between systems: what depends on them
// (a geometric sweep's steps, a place on a logarithmic axis) is the same on
// every build.
namespace plain_math {

// log x for a positive finite x.
double log(double x);

// e^y for |y| below 1100.
double exp(double y);

} // namespace plain_math

#pragma once

#include "analysis/real.h"

// 2 pi rounded to the nearest double, within one unit roundoff of it: the
// general path divides by it, and the positive path's bounds count that
// unit, its printed frequencies being decided with pi itself.
inline constexpr double two_pi_nearest = 0x1.921fb54442d18p+2;
// The same in the general path's arithmetic.
inline const real two_pi{two_pi_nearest};

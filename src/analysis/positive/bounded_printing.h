#pragma once

#include "analysis/positive/bounded.h"
#include "analysis/positive/printed_number.h"

// The printed number when every value within the bound prints the same
// digits as the computed one, inside the normal range of doubles; false
// when the bound does not decide.
bool printed_within_bound(const bounded& x, printed_number& out);

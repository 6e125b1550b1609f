#pragma once

#include "analysis/positive/exact_printing.h"
#include "design/bounded_pair.h"
#include "design/decimal_17.h"

// The 17 digits of x's exact value where every value within its bound
// rounds to the same ones; false where the bound does not decide (or x has
// none, or lies far outside 10^-70 to 10^70). guess is then the nearest
// estimate of those digits, for the exact search to start from.
bool rounded_within_bound(const bounded_pair& x, decimal_17& out, decimal_17& guess);

// The 17 digits of the exact value x, decided by comparisons with the
// boundaries of its digits (exact_comparison: sign(x - t)), starting from
// guess: a few comparisons when guess is near, about 60 at most within a
// decade. x must not lie on a boundary where compare could not end (an
// irrational frequency against a rational is always decided).
decimal_17 rounded_exactly(const exact_comparison& compare, decimal_17 guess);

// Within the bound where it decides, else exactly.
template <class Compare> decimal_17 rounded_17(const bounded_pair& x, const Compare& compare) {
    decimal_17 out;
    decimal_17 guess;
    if (rounded_within_bound(x, out, guess))
        return out;
    return rounded_exactly(exact_comparison(compare), guess);
}

// A double's own 17 digits, exactly: a swept value as it is used.
decimal_17 decimal_of(double v);

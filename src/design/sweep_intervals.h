#pragma once

#include "design/separation.h"
#include "design/sweep.h"

// Where a sweep's value keeps a mode's verdict against an excitation from
// clear: a frequency is monotone in each value, so it is one interval of
// [min(from, to), max(from, to)] or none. Each end is that of the sweep,
// exactly, or the swept value at which the mode's frequency meets the band's
// edge, solved exactly from the frequency equation (linear in each value)
// and correctly rounded to 17 digits; the interval is open at a solved end.
struct unclear_interval {
    bool any = false;
    decimal_17 from;
    decimal_17 to;
    bool from_is_sweep_end = false;
    bool to_is_sweep_end = false;
};
unclear_interval unclear_interval_of(const sweep& s, int mode, const frequency_band& band);

// What a mode's frequency tends to as the swept value goes to 0 or to
// infinity, the other four held: 0, a finite number, or infinity.
struct frequency_limit {
    enum kind { zero, finite, infinite } kind = finite;
    decimal_17 hz; // finite: correctly rounded to 17 digits
};
struct sweep_limits {
    frequency_limit at_zero[2];     // modes 2 and 3
    frequency_limit at_infinity[2]; // modes 2 and 3
};
sweep_limits limits_of(const chain_values& base, chain_value swept);

// sign(limit - hz) for a limit of the mode, exactly: whether a band lies
// beyond what sweeping can reach (f2 of 1, k1, 2, 1e5, 1 stays below
// 58.11 Hz however stiff k1 is).
int compare_limit(const chain_values& base, chain_value swept, bool at_infinity, int mode,
                  const exact_rational& hz);

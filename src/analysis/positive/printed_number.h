#pragma once

// A number of a positive chain as the report prints it: its digits are those
// of the exact value, rounded to 17 significant digits, then to the 4 shown,
// both half away from zero. value is the double nearest to that 4-digit
// decimal (3.559 for 3.5588127...), whichever way the digits were decided,
// the bounds or the exact chain, so that two printed numbers that print
// alike hold the same bits and a number made from them does not depend on
// the way. Outside the normal range:
// - below the smallest normal double (and not 0): value is the double
//   nearest to the exact value, ties to even, and below_normal is set;
// - beyond the largest double: value is infinity, and above_range is set.
// chain_results holds these for the general path too, whose value is the
// computed double, flags unset.
struct printed_number {
    double value = 0;
    bool above_range = false;  // beyond the largest double: prints as 1.#IO
    bool below_normal = false; // not 0, below the smallest normal double
};

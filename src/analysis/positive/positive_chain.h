#pragma once

#include "analysis/disk_chain.h"
#include "analysis/positive/positive_solution.h"
#include "analysis/positive/printed_number.h"

// The printed numbers of a positive chain: each one's digits are those of
// the exact value of the chain as read.
struct positive_chain_modes {
    printed_number omega[2];    // modes 2 and 3 in rad/sec: sqrt of the eigenvalue
    printed_number f_hz[2];     // modes 2 and 3 in Hz
    printed_number shape[3][3]; // per mode, disk 1 first, normalised to disk 1
};

// Every typed inertia and stiffness positive and finite: the chain whose
// frequencies and shapes come from its own equations, not the general
// matrix forms.
bool is_positive_chain(const disk_chain& chain);

// The 13 numbers of a solution, each decided as the solution decides.
positive_chain_modes printed_modes(positive_solution& solution);

// Frequencies and shapes of a chain whose typed values are all positive and
// finite, from those values; every root and component is a sum of terms of
// one sign, computed with a bound on its error, and decided exactly where
// that bound leaves the printed digits open.
positive_chain_modes solve_positive_chain(const disk_chain& chain);

// The same numbers, every one decided from the exact chain whatever its
// bound: slow, for judging the bounds.
positive_chain_modes solve_positive_chain_exactly(const disk_chain& chain);

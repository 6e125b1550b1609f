#pragma once

#include "analysis/model.h"
#include "analysis/printed_number.h"

// The printed numbers of a positive chain: each one's digits are those of
// the exact value of the chain as read.
struct positive_chain_modes {
    printed_number omega[2];    // modes 2 and 3 in rad/sec: sqrt of the eigenvalue
    printed_number f_hz[2];     // modes 2 and 3 in Hz
    printed_number shape[3][3]; // per mode, disk 1 first, normalised to disk 1
};

// Frequencies and shapes of a chain whose typed values are all positive and
// finite, from those values; every root and component is a sum of terms of
// one sign, computed with a bound on its error, and decided exactly where
// that bound leaves the printed digits open.
positive_chain_modes solve_positive_chain(const disk_shaft_model& model);

// The frequency block of a positive chain, then a note for each printed
// frequency beyond the largest double or below the smallest normal one.
void write_positive_chain_frequencies(const positive_chain_modes& modes, run_streams& r);
// The three displacement blocks, each with a note when a component is beyond
// the largest double.
void write_positive_chain_shapes(const positive_chain_modes& modes, int disk_count, run_streams& r);

#pragma once

#include "analysis/disk_chain.h"
#include "analysis/positive/bounded.h"

// The 13 numbers of a positive chain before they are printed, each with
// its bound.
struct bounded_modes {
    bounded omega[2]; // modes 2 and 3 in rad/sec
    bounded f_hz[2];  // modes 2 and 3 in Hz
    bounded shape[3][3];
};

// From the typed values of a chain whose values are all positive and
// finite; every step's bound is derived where it is taken.
bounded_modes computed_modes(const disk_chain& chain);

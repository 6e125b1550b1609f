#pragma once

#include "analysis/positive/positive_chain.h"
#include "analysis/real.h"
#include "streams/run_streams.h"

// One displacement block into the report file, with its note when a
// component is not finite.
void write_displacement_block(int mode, const real x[3], int disk_count, run_streams& r);
// The three displacement blocks of a positive chain, each with a note when a
// component is beyond the largest double.
void write_positive_chain_shapes(const positive_chain_modes& modes, int disk_count, run_streams& r);

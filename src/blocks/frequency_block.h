#pragma once

#include "analysis/chain_results.h"
#include "streams/run_streams.h"

// The frequency block, to the console and then the report file, then its
// notes: frequencies not computed, or a printed frequency beyond the largest
// double or below the smallest normal one.
void write_frequency_block(const chain_results& results, run_streams& r);

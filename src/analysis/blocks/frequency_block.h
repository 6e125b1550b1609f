#pragma once

#include "analysis/model.h"
#include "analysis/positive/positive_chain.h"
#include "streams/run_streams.h"

// The frequency block, to the console and then the report file.
void write_frequency_block(const modal_result& result, run_streams& r);
// The frequency block of a positive chain, then a note for each printed
// frequency beyond the largest double or below the smallest normal one.
void write_positive_chain_frequencies(const positive_chain_modes& modes, run_streams& r);

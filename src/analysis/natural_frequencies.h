#pragma once

#include "analysis/model.h"
#include "analysis/positive_chain.h"
#include "streams/run_streams.h"

// The elastic roots of det(K - lambda M) as frequencies, for a chain that is
// not positive; all 0 without real non-negative roots.
modal_result compute_natural_frequencies(const disk_shaft_model& model,
                                         const system_matrices& matrices);
// The frequency block, to the console and then the report file.
void write_frequency_block(const modal_result& result, run_streams& r);
// The same block from the four printed values, in rad/sec and Hz.
void write_frequency_lines(double omega2, double omega3, double f2, double f3, run_streams& r);
// The frequency block of a positive chain, then a note for each printed
// frequency beyond the largest double or below the smallest normal one.
void write_positive_chain_frequencies(const positive_chain_modes& modes, run_streams& r);

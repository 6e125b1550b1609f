#pragma once

#include "analysis/chain_results.h"
#include "streams/run_streams.h"

// The displacement blocks solved, into the report file, each with its note
// when a component is not finite or beyond the largest double; then, where a
// zero pivot stopped the shapes, its message and note.
void write_displacement_blocks(const chain_results& results, run_streams& r);

#pragma once

#include "analysis/chain_results.h"
#include "blocks/output_texts.h"

// The displacement blocks solved, for the report file, each with its note
// when a component is not finite or beyond the largest double; then, where a
// zero pivot stopped the shapes, its message on the console and its note.
output_texts displacement_blocks(const chain_results& results);

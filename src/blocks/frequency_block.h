#pragma once

#include "analysis/chain_results.h"
#include "blocks/output_texts.h"

// The frequency block, for the console and then the report file, then its
// notes: frequencies not computed, or a printed frequency beyond the largest
// double or below the smallest normal one.
output_texts frequency_block(const chain_results& results);

#pragma once

#include "analysis/model.h"
#include "streams/run_streams.h"

// Reads, scales and solves the chain, writing every text on the way; may throw
// zero_pivot_stop.
void run_analysis(disk_shaft_model& model, run_streams& r);

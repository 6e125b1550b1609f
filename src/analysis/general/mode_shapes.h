#pragma once

#include "analysis/chain_results.h"
#include "analysis/model.h"

// A pivot whose magnitude is not at least this stops the run.
inline constexpr double pivot_zero_limit = 1e-20;
// An eliminated entry whose magnitude is not at least this times the larger
// of the two terms it came from is rounding noise and becomes exactly 0.
inline constexpr double roundoff_flush_limit = 1e-12;

// Solves the three mode shapes in order into `results`, up to the first
// whose pivot vanishes.
void solve_mode_shapes(const system_matrices& matrices, const modal_result& result,
                       chain_results& results);
// The mode shape at the scaled circular frequency omega (not its square), by
// elimination, for a chain that is not positive.
mode_shape compute_mode_shape(const system_matrices& matrices, real omega);

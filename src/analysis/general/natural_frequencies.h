#pragma once

#include "analysis/model.h"

// The elastic roots of det(K - lambda M) as frequencies, for a chain that is
// not positive; all 0 without real non-negative roots.
modal_result compute_natural_frequencies(const disk_chain& chain, const system_matrices& matrices);

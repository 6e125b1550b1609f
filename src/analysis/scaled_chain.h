#pragma once

#include "analysis/disk_chain.h"
#include "analysis/model.h"

// K and M of the scaled chain.
system_matrices assemble_matrices(const disk_chain& chain);

#pragma once

#include "analysis/model.h"

// Sets the largest inertia and stiffness, from maxima that start at 0.
void find_maxima(disk_shaft_model& model);
// Keeps the typed values, then divides every value by the largest of its kind.
void scale_model(disk_shaft_model& model);
// K and M of the scaled chain.
system_matrices assemble_matrices(const disk_shaft_model& model);

#pragma once

#include "analysis/model.h"

#include <string>

// The report's block of the values as read, in dialogue order, under the
// boundary conditions.
std::string input_block(const disk_shaft_model& model);

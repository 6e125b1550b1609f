#pragma once

#include "analysis/disk_chain.h"

#include <string>

// The report's block of the values as read, in dialogue order, under the
// boundary conditions.
std::string input_block(const disk_chain& chain);

#pragma once

// A chain as the user types it, turned into the chain the dialogue gives.

#include "analysis/disk_chain.h"

#include <array>

// Values in the order they are typed: inertia 1, stiffness 1, inertia 2,
// stiffness 2, inertia 3.
using typed_chain = std::array<double, 5>;

inline disk_chain chain_of(const typed_chain& c) {
    return disk_chain(real{c[0]}, real{c[1]}, real{c[2]}, real{c[3]}, real{c[4]});
}

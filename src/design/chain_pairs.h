#pragma once

#include "design/bounded_pair.h"
#include "design/chain_values.h"

// The elastic modes' circular frequencies (rad/s) and frequencies (Hz) of a
// design chain as double-doubles with their bounds, index 0 for mode 2.
// Where a value lies outside 2^-100 to 2^100 none has a bound, and the exact
// path decides every number.
struct chain_pairs {
    bounded_pair omega[2];
    bounded_pair f_hz[2];
};

chain_pairs computed_pairs(const chain_values& chain);

// 1 / (2 pi) as a pair: within 2^-107 of it, taken as 2^-104.
inline const bounded_pair inverse_two_pi_pair = {{0x1.45f306dc9c883p-3, -0x1.6b01ec5417056p-57},
                                                 0x1p-104};

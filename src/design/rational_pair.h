#pragma once

#include "analysis/positive/exact_chain.h"
#include "design/bounded_pair.h"

// x as a double-double within 2^-103 of it: no bound outside the pair's
// window (bounded_pair.h), and exactly 0 for 0.
bounded_pair pair_of(const exact_rational& x);

// 10^k as a pair, for |k| <= largest_pair_power: made once, exactly.
inline constexpr int largest_pair_power = 128;
const bounded_pair& power_of_ten_pair(int k);

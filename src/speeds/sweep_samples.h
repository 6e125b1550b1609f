#pragma once

#include "design/sweep.h"

#include <cstdint>
#include <vector>

// The steps of a sweep a chart draws through, and their frequencies: a
// sweep may have far more steps than a chart has pixels.
namespace speeds {

// All steps when there are at most `most` (2 or more), else `most` of them
// picked evenly by index, the first and the last always among them; in
// increasing order.
std::vector<std::uint64_t> drawn_steps(std::uint64_t steps, std::uint64_t most);

// A step's swept value as the CSV file has it, and the frequencies of modes
// 2 and 3 (Hz): the doubles nearest their 17 correctly rounded digits.
struct sampled_step {
    std::uint64_t step = 0;
    double value = 0;
    double hz[2] = {0, 0};
};
std::vector<sampled_step> sampled_steps(const sweep& s, const std::vector<std::uint64_t>& steps);

// The double nearest to the 17 digits: the same on every build.
double double_of(const decimal_17& x);

} // namespace speeds

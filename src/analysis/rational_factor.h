#pragma once

#include <cstdint>

// A positive rational number, numerator / denominator, both above 0: the
// factor of a number derived from a frequency, exactly as meant (60 / 4.5
// is 120 / 9, which no double is).
struct rational_factor {
    std::uint64_t numerator = 1;
    std::uint64_t denominator = 1;
};

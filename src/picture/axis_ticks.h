#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Ticks of an axis at round numbers, with their labels.
namespace picture {

struct axis_tick {
    double value; // the double nearest the round number
    std::string text;
};

// The round number n x 10^exponent as a label: plain decimals ("0.05",
// "1500") up to 7 characters, else in e notation ("2.5e-7", "1e12").
std::string round_number_text(long long n, int exponent);

// Ticks from `lo` to `hi` (lo < hi, hi - lo finite; no ticks otherwise), at
// the multiples of a step of 1, 2 or 5 times a power of ten that lie
// within them: the smallest such step that gives at most `most` ticks.
std::vector<axis_tick> linear_ticks(double lo, double hi, std::size_t most);

// Ticks of a logarithmic axis from `lo` to `hi` (0 < lo < hi): at 1, 2 and
// 5 times each power of ten within them, or at the powers of ten alone, or
// at every 2nd, 5th, 10th, 20th ... power, the first of those that gives at
// most `most` ticks (`most` 2 or more: with 1, a range of few decades may
// have none). When 1, 2 and 5 leave fewer than two ticks (a range inside
// one decade), linear_ticks's.
std::vector<axis_tick> log_ticks(double lo, double hi, std::size_t most);

} // namespace picture

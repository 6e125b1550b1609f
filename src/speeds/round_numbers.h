#pragma once

// The round numbers a chart's axes end at, decided on exact decimal texts
// so that every build picks the same.
namespace speeds {

// The least of 1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 8 times a power of ten that
// is at least v (v > 0, finite).
double round_at_least(double v);

// The greatest power of ten at most v (v > 0, finite).
double power_of_ten_at_most(double v);

} // namespace speeds

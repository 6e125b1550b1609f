#pragma once

#include <cstdint>

// A number correctly rounded to 17 significant digits, half away from zero:
// (-1)^negative times digits 10^(exponent - 16), digits from 10^16 to
// 10^17 - 1, so that exponent is that of the first digit; 0 is digits 0.
// Seventeen digits read back as the double they came from, and tell apart
// any two doubles.
struct decimal_17 {
    std::uint64_t digits = 0;
    int exponent = 0;
    bool negative = false;

    friend bool operator==(const decimal_17&, const decimal_17&) = default;
};

inline constexpr std::uint64_t smallest_17_digits = 10'000'000'000'000'000ULL;
inline constexpr std::uint64_t largest_17_digits = 99'999'999'999'999'999ULL;

// Room for the longest text, -d.dddddddddddddddde-ddd, and more.
inline constexpr int decimal_17_text_size = 32;

// The text d.dddddddddddddddde+XX (a minus first where negative, at least
// two exponent digits, as C's %.16e writes) or 0, not terminated; returns
// the end. The point is '.' whatever the locale.
char* write_decimal_17(char* out, const decimal_17& x);

// x < y, by value.
bool is_less(const decimal_17& x, const decimal_17& y);

// The double nearest to the 4-digit rounding of x, half away from zero:
// the number the report's field prints for x (format_number), since its
// 17-digit first rounding of that double gives back those 4 digits. Beyond
// the largest double it is the largest, as printed_decimal.h's is.
double shown_value(const decimal_17& x);

#pragma once

#include <string>

// The report's number field: 4 significant digits, right-aligned in 12
// characters, exponent in three digits, infinities and NaNs as 1.#IO / 1.#QO.
// Digits are rounded half up twice: first to 17 digits from the exact binary
// value, then to 4, so the result matches the reports users already keep.
std::string format_number(double value);

// The first rounding of the field: a finite magnitude above 0 to 17
// significant digits, correctly rounded (ties to even), as
// d.dddddddddddddddd times 10^decimal. The analysis decides its printed
// digits against the same rounding.
struct seventeen_digits {
    char digit[17]; // '0' to '9', the first never '0'
    int decimal;
};
seventeen_digits seventeen_digits_of(double magnitude);

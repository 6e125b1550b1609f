#pragma once

#include "report/number_field.h"

#include <string>

// A value in the report's number field, whose parameters number_field.h
// names. From the exact binary value, digits are rounded to the first
// rounding's digits, then to those shown, both half away from zero, so the
// result matches the reports users already keep.
std::string format_number(double value);

// A finite magnitude above 0 to the first rounding's significant digits, as
// d.ddd... times 10^decimal, rounded to nearest with ties to even:
// the field's first rounding but for an exact tie at the digit after them, which
// cannot change the field (number_format.cpp says why). The analysis starts
// its search for an exact value's digits from it.
struct seventeen_digits {
    char digit[number_field::first_rounding_digits]; // '0' to '9', the first never '0'
    int decimal;
};
seventeen_digits seventeen_digits_of(double magnitude);

#pragma once

#include <string_view>

// The report's number field, which the tool writes, the analysis decides its
// digits against and the drawer reads. Its spellings of infinity and NaN are
// those of the reports users already keep.
namespace number_field {

// The digits shown, rounded half away from zero.
inline constexpr int significant_digits = 4;
// From the exact binary value the digits are first rounded to this many,
// half away from zero, then to significant_digits.
inline constexpr int first_rounding_digits = 17;
// The field's width: the text is right-aligned in it with blanks.
inline constexpr int width = 12;
// The exponent form: e, a sign and exactly this many digits.
inline constexpr int exponent_digits = 3;
// Fixed form for decimal exponents from lowest_fixed_exponent up to
// significant_digits - 1, as printf's %g.
inline constexpr int lowest_fixed_exponent = -4;
// Infinity and the NaN of 0/0 (with a minus sign), and every other NaN.
inline constexpr std::string_view infinite_text = "1.#IO";
inline constexpr std::string_view not_a_number_text = "1.#QO";
inline constexpr char minus = '-';

// 10 to the power n, for the powers the field's digits need.
constexpr long long power_of_ten(int n) {
    long long p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

static_assert(first_rounding_digits > significant_digits);
// The longest text, -d.ddde+ddd, fits with a blank before it.
static_assert(1 + significant_digits + 1 + 2 + exponent_digits < width);

} // namespace number_field

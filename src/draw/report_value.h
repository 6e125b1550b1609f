#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One number as the report prints it, kept as text and read exactly: the
// pictures show the text and place points by the value it stands for.
namespace draw {

enum class number_kind {
    finite,
    infinite,        // 1.#IO
    infinite_or_nan, // -1.#IO: minus infinity, or the not-a-number of 0/0
    not_a_number,    // 1.#QO and -1.#QO
};

struct report_value {
    std::string text; // as printed, without the field's blanks
    number_kind kind = number_kind::finite;
    // For a finite value: mantissa times ten to the exponent, exactly.
    std::int64_t mantissa = 0;
    int exponent = 0;
};

// The value of a printed field (its blanks trimmed), or nullopt when the text
// is not a number in the report's number format.
std::optional<report_value> read_report_value(std::string_view field);

// The finite value as a double, from the same few IEEE operations on every
// platform; beyond a double's range it is the largest double (which prints
// as 1.798e+308), below it 0.
double approximate(const report_value& v);

// -1, 0 or 1 for a finite value.
int sign_of(const report_value& v);

// Where the straight line from `a` (at 0) to `b` (at `span`) crosses zero, in
// the units of `span`, rounded half up from the exact point; a and b finite
// with opposite signs, and span at most 1e6.
std::int64_t zero_crossing(const report_value& a, const report_value& b, std::int64_t span);

} // namespace draw

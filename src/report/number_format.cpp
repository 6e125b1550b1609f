#include "report/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

using number_field::first_rounding_digits;
using number_field::significant_digits;

// A finite nonzero magnitude rounded to the field's significant digits:
// digit[0].digit[1]... times 10^decimal.
struct shown_digits {
    char digit[significant_digits];
    int decimal;
};

// Rounded to first_rounding_digits significant digits, then to the shown
// ones, both half away from zero, with the first rounding taken by to_chars,
// which breaks ties to even. That gives the same shown digits:
// - Half away from zero and ties to even differ only on an exact tie at the
//   digit after the first rounding's last, and there only when that last
//   digit is even: ties to even keeps it, half away from zero adds one to it.
// - An even digit plus one never carries, so the digits before it and the
//   exponent are the same either way.
// - Rounding to the shown digits reads one digit beyond them, before that
//   last one (the static_assert).
// The first rounding cannot be skipped: 1.0065 is exactly
// 1.00649999999999995..., its 17 digits are 1.0065000000000000, which
// give 1.007, where rounding the exact value to 4 digits once gives 1.006.
static_assert(significant_digits + 1 < first_rounding_digits);
shown_digits round_to_shown_digits(double magnitude) {
    const seventeen_digits d = seventeen_digits_of(magnitude);
    shown_digits n{{}, d.decimal};
    std::copy(d.digit, d.digit + significant_digits, n.digit);
    if (d.digit[significant_digits] >= '5') {
        int i = significant_digits - 1;
        while (i >= 0 && n.digit[i] == '9')
            n.digit[i--] = '0';
        if (i >= 0) {
            ++n.digit[i];
        } else {
            // 9999 went up to 1000 with the exponent one higher.
            n.digit[0] = '1';
            ++n.decimal;
        }
    }
    return n;
}

// The index of the last digit to show: trailing zeros go.
int last_shown_digit(const shown_digits& n) {
    int last = significant_digits - 1;
    while (last > 0 && n.digit[last] == '0')
        --last;
    return last;
}

// Fixed form, for decimal exponents lowest_fixed_exponent to
// significant_digits - 1: significant_digits - 1 - decimal places before
// trailing zeros go. Gives the characters written.
std::size_t lay_out_fixed(const shown_digits& n, char* text) {
    const int last = last_shown_digit(n);
    std::size_t size = 0;
    if (n.decimal < 0) {
        text[size++] = '0';
        text[size++] = '.';
        for (int i = -1; i > n.decimal; --i)
            text[size++] = '0';
        for (int i = 0; i <= last; ++i)
            text[size++] = n.digit[i];
    } else {
        for (int i = 0; i <= n.decimal; ++i)
            text[size++] = n.digit[i];
        if (last > n.decimal) {
            text[size++] = '.';
            for (int i = n.decimal + 1; i <= last; ++i)
                text[size++] = n.digit[i];
        }
    }
    return size;
}

// Exponent form, e and a sign and exponent_digits digits. Gives the
// characters written.
std::size_t lay_out_exponent(const shown_digits& n, char* text) {
    const int last = last_shown_digit(n);
    std::size_t size = 0;
    text[size++] = n.digit[0];
    if (last > 0) {
        text[size++] = '.';
        for (int i = 1; i <= last; ++i)
            text[size++] = n.digit[i];
    }
    text[size++] = 'e';
    text[size++] = n.decimal < 0 ? '-' : '+';
    int magnitude = n.decimal < 0 ? -n.decimal : n.decimal;
    for (int i = number_field::exponent_digits - 1; i >= 0; --i, magnitude /= 10)
        text[size + static_cast<std::size_t>(i)] = static_cast<char>('0' + magnitude % 10);
    return size + number_field::exponent_digits;
}

// An infinity or a NaN as the report spells it. The NaN of an invalid
// operation is spelled like negative infinity.
std::string not_finite_text(bool negative, std::uint64_t fraction) {
    const bool infinite = fraction == 0 || (negative && fraction == (std::uint64_t{1} << 51));
    std::string text = negative ? std::string(1, number_field::minus) : std::string();
    text += infinite ? number_field::infinite_text : number_field::not_a_number_text;
    return text;
}

std::string right_aligned(std::string_view text) {
    std::string field(number_field::width - text.size(), ' ');
    field += text;
    return field;
}

} // namespace

seventeen_digits seventeen_digits_of(double magnitude) {
    char scientific[32];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                    std::chars_format::scientific, first_rounding_digits - 1)
                          .ptr;
    // d.ddd...de-dd: a digit, the point and the other digits, then e, the
    // exponent's sign and two or three exponent digits.
    char* const sign = scientific + first_rounding_digits + 2;
    seventeen_digits d{{scientific[0]}, 0};
    std::copy(scientific + 2, sign - 1, d.digit + 1);
    for (const char* p = sign + 1; p < end; ++p)
        d.decimal = d.decimal * 10 + (*p - '0');
    if (*sign == '-')
        d.decimal = -d.decimal;
    return d;
}

std::string format_number(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7ff)
        return right_aligned(not_finite_text(negative, fraction));
    if (biased == 0 && fraction == 0)
        return right_aligned("0");

    const shown_digits n = round_to_shown_digits(std::fabs(value));
    char text[number_field::width];
    std::size_t size = 0;
    if (negative)
        text[size++] = number_field::minus;
    const bool fixed =
        n.decimal >= number_field::lowest_fixed_exponent && n.decimal < significant_digits;
    size += fixed ? lay_out_fixed(n, text + size) : lay_out_exponent(n, text + size);
    return right_aligned(std::string_view(text, size));
}

/*
 * Parses an optional sign, digits with at most one point, and an optional exponent. The result is
 * digits * 10^(exponent - scale) as an exact rational, and any leftover or malformed text gives
 * none.
 */
#include "design/exact_decimal.h"

using boost::multiprecision::cpp_int;

namespace {

// Capping the exponent keeps the int from overflowing and keeps the power of ten bounded.
constexpr int largest_exponent = 10'000;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<exact_rational> exact_decimal(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    cpp_int digits = 0;
    int scale = 0; // digits after the point
    int digit_count = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A second point ends the loop, and the text is then rejected below because i has not
        // reached the end, as with 1.2.3.
        if (c == '.' && !point) {
            point = true;
        } else if (is_digit(c)) {
            digits = digits * 10 + (c - '0');
            ++digit_count;
            // For 4.5 this gives digits 45 and scale 1.
            scale += point ? 1 : 0;
        } else {
            break;
        }
    }
    // Rejects empty text, a bare sign, a lone point, and text such as e5.
    if (digit_count == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool exponent_negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        // Rejects 1e and 1e+.
        if (i == text.size() || !is_digit(text[i]))
            return std::nullopt;
        for (; i < text.size() && is_digit(text[i]); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            // The check runs after each digit, so the int can never overflow.
            if (exponent > largest_exponent)
                return std::nullopt;
        }
        if (exponent_negative)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    // For 4.5, power is -1, giving 45 / 10, which is 9 / 2. For 1e5, power is 5, giving 100000.
    const int power = exponent - scale;
    const cpp_int ten =
        boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(power < 0 ? -power : power));
    exact_rational value = power >= 0 ? exact_rational(digits * ten) : exact_rational(digits, ten);
    return negative ? exact_rational(-value) : value;
}

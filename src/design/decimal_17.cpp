/*
 * Writes a decimal_17 as scientific text, compares two of them by value, and turns one into the
 * double that the 4-digit report field shows. The text writer splits the 17 digits into a leading
 * digit and two 8-digit groups, then appends a signed exponent. Comparison handles zero and signs
 * before it compares exponents and digits. shown_value rounds the digits half away from zero to
 * the field's precision before it builds the double.
 */
#include "design/decimal_17.h"

#include "analysis/positive/printed_decimal.h"
#include "report/number_field.h"

#include <cmath>

namespace {

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes v, which is below 10^8, as exactly 8 digits with leading zeros kept, filling pairs from
// the right. For example, 1234 gives 00001234. Each pair value is looked up at 2 * pair in the
// table.
char* write_eight_digits(char* out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) {
        const std::uint32_t pair = v % 100;
        v /= 100;
        out[2 * i] = digit_pairs[2 * pair];
        out[2 * i + 1] = digit_pairs[2 * pair + 1];
    }
    return out + 8;
}

} // namespace

char* write_decimal_17(char* out, const decimal_17& x) {
    if (x.digits == 0) {
        *out = '0';
        return out + 1;
    }
    if (x.negative)
        *out++ = '-';
    // The 17 digits as 1 and two groups of 8, each group in pairs.
    const std::uint64_t first = x.digits / 10'000'000'000'000'000ULL;
    const std::uint64_t rest = x.digits % 10'000'000'000'000'000ULL;
    *out++ = static_cast<char>('0' + first);
    *out++ = '.';
    // For example, digits 12345678901234567 give first 1 and groups 23456789 and 01234567.
    out = write_eight_digits(out, static_cast<std::uint32_t>(rest / 100'000'000));
    out = write_eight_digits(out, static_cast<std::uint32_t>(rest % 100'000'000));
    *out++ = 'e';
    int e = x.exponent;
    *out++ = e < 0 ? '-' : '+';
    if (e < 0)
        e = -e;
    // The exponent always has at least two digits and gains a third only from 100 on, so an
    // exponent of 5 is written e+05.
    if (e >= 100)
        *out++ = static_cast<char>('0' + e / 100);
    *out++ = static_cast<char>('0' + e / 10 % 10);
    *out++ = static_cast<char>('0' + e % 10);
    return out;
}

namespace {

// Of two magnitudes, -1, 0 or 1.
int compare_magnitudes(const decimal_17& x, const decimal_17& y) {
    // Zero is tested first because its exponent carries no meaning, and zero is smaller than any
    // nonzero magnitude.
    if (x.digits == 0 || y.digits == 0)
        return (x.digits != 0) - (y.digits != 0);
    // Because digits always have 17 places, a larger exponent always means a larger magnitude.
    if (x.exponent != y.exponent)
        return x.exponent < y.exponent ? -1 : 1;
    return (x.digits > y.digits) - (x.digits < y.digits);
}

} // namespace

bool is_less(const decimal_17& x, const decimal_17& y) {
    // A zero with negative set still counts as zero, so -0 and 0 compare equal.
    const bool x_negative = x.negative && x.digits != 0;
    const bool y_negative = y.negative && y.digits != 0;
    if (x_negative != y_negative)
        return x_negative;
    const int c = compare_magnitudes(x, y);
    // Among negative values, the one with the larger magnitude is the smaller value.
    return x_negative ? c > 0 : c < 0;
}

double shown_value(const decimal_17& x) {
    if (x.digits == 0)
        return 0;
    using number_field::first_rounding_digits;
    using number_field::power_of_ten;
    using number_field::significant_digits;
    constexpr std::uint64_t dropped = power_of_ten(first_rounding_digits - significant_digits);
    static_assert(first_rounding_digits == 17);
    std::uint64_t k = x.digits / dropped;
    int e = x.exponent;
    // Rounding is done on the magnitude and the sign is applied afterwards, which makes it half
    // away from zero. With 4 digits kept, dropped is 10^13, and 12345000000000000 becomes 1234
    // plus a remainder of exactly half, so it rounds up to 1235.
    if (x.digits % dropped >= dropped / 2)
        ++k;
    // A carry to 10000, as from 99995000000000000, becomes 1000 with the exponent one higher.
    if (k == static_cast<std::uint64_t>(power_of_ten(significant_digits))) {
        k /= 10;
        ++e;
    }
    const double v = decimal_double(static_cast<int>(k), e);
    return x.negative ? -v : v;
}

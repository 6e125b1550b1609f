#include "draw/report_value.h"

#include "draw/text_ends.h"
#include "report/number_field.h"

#include <cmath>
#include <limits>

namespace draw {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// More than the field holds; with at most 11 the crossing's products below
// stay within 128 bits.
constexpr int max_digits = number_field::width - 1;
static_assert(max_digits <= 11);

// Unsigned 128-bit numbers from two 64-bit halves, with what the crossing
// needs: sums, products with small factors and comparison. Portable where
// the compiler has no 128-bit integer (32-bit x86).
struct wide {
    std::uint64_t high;
    std::uint64_t low;
};

wide plus(wide x, wide y) {
    std::uint64_t low = x.low + y.low;
    return {x.high + y.high + (low < x.low ? 1 : 0), low};
}

wide times(wide x, std::uint32_t factor) {
    std::uint64_t low_half = (x.low & 0xffffffffu) * factor;
    std::uint64_t high_half = (x.low >> 32) * factor;
    std::uint64_t low = low_half + (high_half << 32);
    std::uint64_t carry = (high_half >> 32) + (low < low_half ? 1 : 0);
    return {x.high * factor + carry, low};
}

bool at_most(wide x, wide y) {
    return x.high < y.high || (x.high == y.high && x.low <= y.low);
}

} // namespace

std::optional<report_value> read_report_value(std::string_view field) {
    field = without_ends(field, blanks);
    report_value v;
    v.text = std::string(field);
    bool negative = !field.empty() && field.front() == number_field::minus;
    std::string_view rest = negative ? field.substr(1) : field;
    if (rest == number_field::infinite_text) {
        v.kind = negative ? number_kind::infinite_or_nan : number_kind::infinite;
        return v;
    }
    if (rest == number_field::not_a_number_text) {
        v.kind = number_kind::not_a_number;
        return v;
    }
    std::size_t i = 0;
    int digits = 0;
    int fraction_digits = 0;
    bool point = false;
    std::int64_t mantissa = 0;
    for (; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!is_digit(c))
            break;
        if (++digits > max_digits)
            return std::nullopt;
        mantissa = mantissa * 10 + (c - '0');
        if (point)
            ++fraction_digits;
    }
    // A digit on each side of the point, as the number format writes them.
    if (digits == 0 || rest.front() == '.' || rest[i - 1] == '.')
        return std::nullopt;
    int exponent = 0;
    if (i < rest.size()) {
        // e, a sign and exactly the field's exponent digits, as the report
        // writes them.
        if (rest.size() - i != 2 + number_field::exponent_digits || rest[i] != 'e' ||
            (rest[i + 1] != '+' && rest[i + 1] != '-'))
            return std::nullopt;
        for (std::size_t j = i + 2; j < rest.size(); ++j) {
            if (!is_digit(rest[j]))
                return std::nullopt;
            exponent = exponent * 10 + (rest[j] - '0');
        }
        if (rest[i + 1] == '-')
            exponent = -exponent;
    }
    v.mantissa = negative ? -mantissa : mantissa;
    v.exponent = exponent - fraction_digits;
    return v;
}

double approximate(const report_value& v) {
    if (v.kind != number_kind::finite)
        return std::nan("");
    double m = static_cast<double>(v.mantissa);
    // Exact powers of ten up to 1e22; beyond them steps of 1e22, so that
    // every platform takes the same roundings.
    int e = v.exponent;
    while (e > 22 && std::isfinite(m) && m != 0) {
        m *= 1e22;
        e -= 22;
    }
    while (e < -22 && m != 0) {
        m /= 1e22;
        e += 22;
    }
    double power = 1;
    for (int k = 0; k < (e < 0 ? -e : e); ++k)
        power *= 10;
    double out = e < 0 ? m / power : m * power;
    // 1.798e+308 is how the largest double prints: a finite value.
    if (std::isinf(out))
        return std::copysign(std::numeric_limits<double>::max(), out);
    return out;
}

int sign_of(const report_value& v) {
    return v.mantissa > 0 ? 1 : v.mantissa < 0 ? -1 : 0;
}

std::int64_t zero_crossing(const report_value& a, const report_value& b, std::int64_t span) {
    std::uint64_t ma = static_cast<std::uint64_t>(a.mantissa < 0 ? -a.mantissa : a.mantissa);
    std::uint64_t mb = static_cast<std::uint64_t>(b.mantissa < 0 ? -b.mantissa : b.mantissa);
    // span |a| / (|a| + |b|) with both on the smaller exponent. Past a
    // difference of 20 decades the smaller value moves the point by less
    // than 1e-9 of the span's unit: it rounds to one end.
    int shift = a.exponent - b.exponent;
    if (shift > 20)
        return span;
    if (shift < -20)
        return 0;
    wide wa{0, ma};
    wide wb{0, mb};
    for (; shift > 0; --shift)
        wa = times(wa, 10);
    for (; shift < 0; ++shift)
        wb = times(wb, 10);
    // Both below 1e11 * 1e20, so the products below stay under 2^127: the
    // crossing rounded half up is the largest q with
    // q * 2 (|a| + |b|) <= 2 span |a| + (|a| + |b|).
    wide whole = plus(wa, wb);
    wide limit = plus(times(wa, static_cast<std::uint32_t>(2 * span)), whole);
    wide twice_whole = times(whole, 2);
    std::int64_t low = 0, high = span;
    while (low < high) {
        std::int64_t q = (low + high + 1) / 2;
        if (at_most(times(twice_whole, static_cast<std::uint32_t>(q)), limit))
            low = q;
        else
            high = q - 1;
    }
    return low;
}

} // namespace draw

#include "streams/number_reader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// What one scan took, with what the conversion needs to know about it.
struct scanned_number {
    char text[number_text_limit];
    int size = 0;
    bool negative = false;
    int digits_begin = 0; // after the sign
    int convert_end = 0;  // without a dangling e or e-sign
    // Decimal exponent of the leading nonzero digit before the exponent part
    // adds to it: one less than the digits from it to the point, or minus
    // one less the zeros between the point and it.
    int leading_place = -1;
    // Saturated near 10^9, far beyond any leading place: only its sign and
    // size matter.
    int exponent = 0;
};

// The correctly rounded value of the scanned text, independent of the locale.
double convert_number_text(const scanned_number& scan) {
    double magnitude = 0;
    auto result =
        std::from_chars(scan.text + scan.digits_begin, scan.text + scan.convert_end, magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        // An overflow when the leading digit stands at 10^0 or above, else an
        // underflow.
        magnitude =
            scan.leading_place + scan.exponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return scan.negative ? -magnitude : magnitude;
}

// What the conversion did to a number with a nonzero digit: gave an infinity
// or 0, or a subnormal value with fewer significant bits than a double has.
number_change conversion_change(double value, bool nonzero_typed) {
    if (!nonzero_typed)
        return number_change::none;
    const double magnitude = std::fabs(value);
    if (magnitude == 0 || magnitude == std::numeric_limits<double>::infinity())
        return number_change::beyond_range;
    if (magnitude < std::numeric_limits<double>::min())
        return number_change::too_small;
    return number_change::none;
}

// How many more characters the scan may take before its limit.
int room_left(const scanned_number& scan) {
    return number_text_limit - scan.size;
}

// Takes `c`, the next byte, into the scan and gives the byte after it, or
// end_of_input once the scan is full: the scan never looks past its limit,
// and never backs up.
int take_into(scanned_number& scan, input_stream& in, int c) {
    scan.text[scan.size++] = static_cast<char>(c);
    take_byte(in);
    return room_left(scan) > 0 ? peek_byte(in) : end_of_input;
}

} // namespace

read_outcome read_number(input_stream& in, double& value, number_change& change) {
    change = number_change::none;
    skip_blank_space(in);
    int c = peek_byte(in);
    if (c == end_of_input)
        return read_outcome::ended;

    scanned_number scan;
    bool digit_seen = false;
    bool point_seen = false;
    bool nonzero_seen = false;
    if (c == '+' || c == '-') {
        scan.negative = c == '-';
        c = take_into(scan, in, c);
    }
    scan.digits_begin = scan.size;
    while (is_digit(c) || (c == '.' && !point_seen)) {
        if (c == '.') {
            point_seen = true;
        } else {
            digit_seen = true;
            nonzero_seen = nonzero_seen || c != '0';
            // Digits from the leading nonzero one to the point count up; zeros
            // between the point and it count down.
            if (nonzero_seen && !point_seen)
                ++scan.leading_place;
            else if (!nonzero_seen && point_seen)
                --scan.leading_place;
        }
        c = take_into(scan, in, c);
    }
    scan.convert_end = scan.size;
    bool exponent_missing = false;
    if (digit_seen && (c == 'e' || c == 'E')) {
        c = take_into(scan, in, c);
        bool exponent_negative = false;
        if (c == '+' || c == '-') {
            exponent_negative = c == '-';
            c = take_into(scan, in, c);
        }
        exponent_missing = true;
        while (is_digit(c)) {
            exponent_missing = false;
            if (scan.exponent < 100'000'000)
                scan.exponent = scan.exponent * 10 + (c - '0');
            c = take_into(scan, in, c);
            scan.convert_end = scan.size;
        }
        if (exponent_negative)
            scan.exponent = -scan.exponent;
    }
    if (!digit_seen)
        return read_outcome::not_a_number;
    value = convert_number_text(scan);
    // At the limit the scan did not look at the next byte.
    const bool at_limit = room_left(scan) == 0;
    if (at_limit)
        c = peek_byte(in);
    const bool cut = c != end_of_input && !is_blank_space(c);
    if (cut && at_limit)
        change = number_change::cut_at_limit;
    else if (exponent_missing)
        change = number_change::exponent_missing;
    else if (cut)
        change = number_change::cut_by_character;
    else
        change = conversion_change(value, nonzero_seen);
    return read_outcome::read;
}

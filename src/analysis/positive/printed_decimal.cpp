#include "analysis/positive/printed_decimal.h"

#include "report/number_field.h"
#include "report/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

using number_field::power_of_ten;
using number_field::significant_digits;

double decimal_double(int k, int e) {
    char text[32];
    int size = std::snprintf(text, sizeof text, "%de%d", k, e - (significant_digits - 1));
    double v = 0;
    std::from_chars_result r = std::from_chars(text, text + size, v);
    if (r.ec == std::errc::result_out_of_range)
        return std::numeric_limits<double>::max();
    return v;
}

// The first rounding's digits, rounded half away from zero to those shown.
double shown_decimal(double v) {
    const seventeen_digits d = seventeen_digits_of(std::fabs(v));
    int k = 0;
    for (int i = 0; i < significant_digits; ++i)
        k = k * 10 + (d.digit[i] - '0');
    int e = d.decimal;
    if (d.digit[significant_digits] >= '5')
        ++k;
    if (k == power_of_ten(significant_digits)) {
        k /= 10;
        ++e;
    }
    return std::copysign(decimal_double(k, e), v);
}

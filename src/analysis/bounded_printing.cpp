#include "analysis/bounded_printing.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Generous beside the 17-digit rounding of the computed value (5e-17
// relative), the half unit of the 18th digit where a boundary lies, and the
// rounding of the test itself.
constexpr double decimal_slack = 0x1p-48;

bool far_from_boundaries_by_digits(double v, double r);

// Powers of ten that doubles hold exactly.
constexpr double exact_powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int largest_exact_power = 22;

// Whether every value within v (1 - r) and v (1 + r) rounds, through 17
// digits, to the same 4 digits as v, for a normal v > 0 in
// [2^(binary - 1), 2^binary). Where 10^(e - 3)
// is an exact double for v's decimal exponent e, v over it (one rounding)
// gives the 4-digit place at once; elsewhere v's 17 digits do.
bool far_from_boundaries(double v, int binary, double r) {
    // The decimal exponent, or one less: log10(2) is 0.30102999...
    int decimal = static_cast<int>(std::floor((binary - 1) * 0.30102999566398120));
    double position = 0; // v in units of the fourth digit, in [1000, 10000)
    int shift = 3 - decimal;
    if (shift > 0 && shift <= largest_exact_power) {
        position = v * exact_powers_of_ten[shift];
    } else if (shift <= 0 && -shift <= largest_exact_power) {
        position = v / exact_powers_of_ten[-shift];
    } else {
        return far_from_boundaries_by_digits(v, r);
    }
    if (position >= 10000)
        position /= 10; // a second rounding, well within the slack
    if (!(position >= 1000 && position < 10000))
        return far_from_boundaries_by_digits(v, r);
    double whole = std::floor(position);
    double fraction = position - whole;
    double distance = 0;
    if (fraction >= 0.5) {
        distance = fraction - 0.5;
    } else {
        // Below 1000 the digits are ten times finer: the boundary is 999.95.
        distance = std::fmin(0.5 - fraction, whole == 1000 ? fraction + 0.05 : fraction + 0.5);
    }
    return distance > (r + decimal_slack) * (position + 1);
}

// The same from v's 17 digits, for any normal v > 0.
bool far_from_boundaries_by_digits(double v, double r) {
    char text[32];
    std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 16);
    // d.dddddddddddddddd: the first four digits, then the thirteen after.
    std::int64_t head =
        (text[0] - '0') * 1000 + (text[2] - '0') * 100 + (text[3] - '0') * 10 + (text[4] - '0');
    std::int64_t tail = 0;
    for (int i = 5; i < 18; ++i)
        tail = tail * 10 + (text[i] - '0');
    // Distance to the nearest boundary of the 4-digit rounding, in units of
    // 10^-13 of the fourth digit; below 1000 the digits are ten times finer.
    constexpr std::int64_t half_unit = 5'000'000'000'000;
    std::int64_t distance = 0;
    if (tail >= half_unit) {
        distance = tail - half_unit;
    } else {
        distance = half_unit - tail;
        std::int64_t below = head == 1000 ? tail + half_unit / 10 : tail + half_unit;
        if (below < distance)
            distance = below;
    }
    double position = static_cast<double>(head) + 1;
    return static_cast<double>(distance) > (r + decimal_slack) * position * 1e13;
}

} // namespace

bool printed_within_bound(const bounded& x, printed_number& out) {
    if (!(x.r < 0x1p-20) || !std::isfinite(x.v.m))
        return false;
    if (x.v.m == 0) {
        // Only an exact 0 is known to print as 0.
        if (x.r != 0)
            return false;
        out = {};
        return true;
    }
    if (x.v.e >= -1000 && x.v.e <= 1000) {
        const double v = to_double(x.v);
        if (!far_from_boundaries(std::fabs(v), x.v.e, x.r))
            return false;
        out = {v, false, false};
        return true;
    }
    // The ends of the bound in magnitude, widened by the rounding of their
    // products: the smaller and the larger, whatever the sign.
    const double r = x.r + 0x1p-50;
    const xdouble smaller = normalised(std::fabs(x.v.m) * (1 - r), x.v.e);
    const xdouble larger = normalised(std::fabs(x.v.m) * (1 + r), x.v.e);
    const double sign = is_negative(x.v) ? -1.0 : 1.0;
    if (smaller.e > 1024) {
        out = {sign * std::numeric_limits<double>::infinity(), true, false};
        return true;
    }
    if (larger.e <= -1022) {
        // Below the smallest normal double: the nearest double, where both
        // ends round to the same one.
        double near = to_double(smaller);
        if (near != to_double(larger))
            return false;
        out = {sign * near, false, true};
        return true;
    }
    const double largest_significand = 1 - 0x1p-53;
    bool normal = smaller.e >= -1021 &&
                  (larger.e < 1024 || (larger.e == 1024 && larger.m <= largest_significand));
    if (!normal)
        return false;
    const double v = to_double(x.v);
    if (!far_from_boundaries(std::fabs(v), x.v.e, x.r))
        return false;
    out = {v, false, false};
    return true;
}

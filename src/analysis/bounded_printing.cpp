#include "analysis/bounded_printing.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Generous beside the 17-digit rounding of the computed value (5e-17
// relative), the half unit of the 18th digit where a boundary lies, and the
// rounding of the test itself.
constexpr double decimal_slack = 0x1p-48;

} // namespace

bool printed_within_bound(const bounded& x, printed_number& out) {
    if (!(x.r < 0x1p-20))
        return false;
    if (x.v.m == 0) {
        out = {};
        return true;
    }
    // The ends of the bound, widened by the rounding of their products.
    const double r = x.r + 0x1p-50;
    const xdouble lo = normalised(x.v.m * (1 - r), x.v.e);
    const xdouble hi = normalised(x.v.m * (1 + r), x.v.e);
    const xdouble& lower = is_negative(x.v) ? hi : lo;
    const xdouble& upper = is_negative(x.v) ? lo : hi;
    if (lower.e > 1024) {
        out = {to_double(x.v), true, false}; // an infinity
        return true;
    }
    if (upper.e <= -1022) {
        // Below the smallest normal double: the nearest double, where both
        // ends round to the same one.
        double near = to_double(lo);
        if (near != to_double(hi))
            return false;
        out = {near, false, true};
        return true;
    }
    const double largest_significand = 1 - 0x1p-53;
    bool normal =
        lower.e >= -1021 &&
        (upper.e < 1024 || (upper.e == 1024 && std::fabs(upper.m) <= largest_significand));
    if (!normal)
        return false;
    const double v = to_double(x.v);
    char text[32];
    std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::scientific, 16);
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
    // Relative to v: distance 10^-13 / (head.tail) > r, with slack.
    double position = static_cast<double>(head) + 1;
    double needed = (x.r + decimal_slack) * position * 1e13;
    if (!(static_cast<double>(distance) > needed))
        return false;
    out = {v, false, false};
    return true;
}

#include "analysis/positive/bounded_printing.h"

#include "analysis/positive/printed_decimal.h"
#include "report/number_field.h"
#include "report/number_format.h"

#include <cmath>
#include <limits>

// Bounds at or beyond this go straight to the exact path, as does no
// bound. A cost cut-off, not part of the proof (the widening below holds for
// any bound under 1/4): the two ends print alike only where no boundary of
// the format lies between them, and they lie 2r of the value apart, where a
// cell of 4 digits k spans 1 / k of it. Below 2^-20 they straddle a boundary
// for under 2 10^4 2^-20 < 2% of values; a value with a bound beyond it has
// kept fewer than 20 of its 53 bits.
constexpr double widest_deciding_bound = 0x1p-20;
static_assert(2 * number_field::power_of_ten(number_field::significant_digits) *
                  widest_deciding_bound <
              0.02);

bool printed_within_bound(const bounded& x, printed_number& out) {
    if (!(x.r < widest_deciding_bound) || !std::isfinite(x.v.m))
        return false;
    if (x.v.m == 0) {
        // Only an exact 0 is known to print as 0.
        if (x.r != 0)
            return false;
        out = {};
        return true;
    }
    // The ends of the bound in magnitude, widened by the rounding of their
    // products: the smaller and the larger, whatever the sign. With
    // eps = 2^-53, r rounded is at least (x.r + 2^-50)(1 - eps), 1 + r rounds
    // by at most eps, 1 - r by eps / 2, and each product by eps of itself:
    // each end still lies beyond x.r for any x.r below 1/4.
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
    // The number format is monotone: where both ends print alike, so does
    // every value between them, the exact one among them.
    if (format_number(to_double(smaller)) != format_number(to_double(larger)))
        return false;
    out = {shown_decimal(to_double(x.v)), false, false};
    return true;
}

#include "math/plain_log.h"

#include <array>
#include <cmath>

namespace {

// ln 2 as a pair: hi has 32 significant bits, so k hi is exact for the
// |k| < 2^21 that steps between doubles need.
constexpr double ln2_hi = 0x1.62e42fefap-1;
constexpr double ln2_lo = 0x1.cf79abc9e3b3ap-40;

// 1 / n, rounded when the program is compiled: the same bits on every build.
constexpr std::array<double, 28> reciprocal = [] {
    std::array<double, 28> r{};
    for (int n = 1; n < 28; ++n)
        r[static_cast<std::size_t>(n)] = 1.0 / n;
    return r;
}();

} // namespace

namespace plain_math {

// log x for a positive finite x, from x = m 2^e with m in [sqrt 1/2, sqrt 2)
// and log m = 2 atanh z, z = (m - 1) / (m + 1), |z| < 0.172: the odd series
// to z^27 leaves less than 0.172^29 / 29 < 2^-78.
double log(double x) {
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0.70710678118654752) {
        m *= 2;
        --e;
    }
    const double z = (m - 1) / (m + 1);
    const double z2 = z * z;
    double sum = 0;
    for (int k = 27; k >= 1; k -= 2)
        sum = sum * z2 + reciprocal[k];
    return e * ln2_hi + (e * ln2_lo + 2 * z * sum);
}

// e^y for |y| below 1100: y = k ln 2 + r, |r| <= 0.35, and the Taylor series
// of e^r to r^22 leaves less than 0.35^23 / 23! < 2^-100.
double exp(double y) {
    const double k = std::nearbyint(y / ln2_hi);
    const double r = (y - k * ln2_hi) - k * ln2_lo;
    double sum = 1;
    for (int n = 22; n >= 1; --n)
        sum = 1 + sum * r * reciprocal[n];
    return std::ldexp(sum, static_cast<int>(k));
}

} // namespace plain_math

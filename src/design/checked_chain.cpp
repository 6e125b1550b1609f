#include "design/checked_chain.h"

#include "analysis/positive/bounded_modes.h"
#include "design/rational_pair.h"
#include "design/rounded_17.h"

#include <cmath>

using boost::multiprecision::cpp_int;

bool is_design_chain(const chain_values& chain) {
    for (double v : chain.value)
        if (!(v > 0 && std::isfinite(v)))
            return false;
    return true;
}

exact_number exact_number_of(const exact_rational& x) {
    return {x, pair_of(x)};
}

checked_chain::checked_chain(const chain_values& chain)
    : values_(chain), pairs_(computed_pairs(chain)) {}

const exact_chain& checked_chain::exact() {
    if (!exact_) {
        const chain_values& v = values_;
        exact_.emplace(exact_chain_of(disk_chain(real{v[chain_value::j1]}, real{v[chain_value::k1]},
                                                 real{v[chain_value::j2]}, real{v[chain_value::k2]},
                                                 real{v[chain_value::j3]})));
    }
    return *exact_;
}

namespace {

// A guess of the digits' exponent from an xdouble m 2^e.
decimal_17 guess_of(xdouble x) {
    if (x.m == 0 || !std::isfinite(x.m))
        return {smallest_17_digits, 0, false};
    const double log10_of = (std::log2(std::fabs(x.m)) + x.e) * 0.30102999566398120;
    return {smallest_17_digits, static_cast<int>(std::floor(log10_of)), x.m < 0};
}

// t / slope - intercept / slope as a fraction: f above it is slope f +
// intercept above t for a positive slope, below for a negative.
exact_fraction frequency_for(const exact_fraction& t, const affine_of_frequency& x) {
    const exact_rational value = (exact_rational(t.n, t.d) - x.intercept.exact) / x.slope.exact;
    return {numerator(value), denominator(value)};
}

} // namespace

// Where the pairs have no bound (values far outside engineering ranges)
// the exact search starts from the analysis' own bounded estimate.
decimal_17 checked_chain::estimate(int mode) const {
    const chain_values& v = values_;
    const bounded_modes modes = computed_modes(
        disk_chain(real{v[chain_value::j1]}, real{v[chain_value::k1]}, real{v[chain_value::j2]},
                   real{v[chain_value::k2]}, real{v[chain_value::j3]}));
    return guess_of(modes.f_hz[mode - 2].v);
}

decimal_17 checked_chain::frequency(int mode) {
    decimal_17 out;
    decimal_17 guess;
    if (rounded_within_bound(pairs_.f_hz[mode - 2], out, guess))
        return out;
    if (guess.digits == 0)
        guess = estimate(mode);
    return rounded_exactly(
        [&](const exact_fraction& t) { return ::compare_frequency(exact(), mode, t); }, guess);
}

decimal_17 checked_chain::omega(int mode) {
    decimal_17 out;
    decimal_17 guess;
    if (rounded_within_bound(pairs_.omega[mode - 2], out, guess))
        return out;
    if (guess.digits == 0) {
        guess = estimate(mode);
        guess.exponent += 1; // omega = 2 pi f
    }
    return rounded_exactly([&](const exact_fraction& t) { return compare_omega(exact(), mode, t); },
                           guess);
}

decimal_17 checked_chain::number(int mode, const affine_of_frequency& x) {
    const bounded_pair value = x.slope.near * pairs_.f_hz[mode - 2] + x.intercept.near;
    decimal_17 out;
    decimal_17 guess;
    if (rounded_within_bound(value, out, guess))
        return out;
    if (guess.digits == 0)
        guess = {smallest_17_digits, 0, false};
    const int slope_sign = x.slope.exact.sign();
    return rounded_exactly(
        [&](const exact_fraction& t) {
            return slope_sign * ::compare_frequency(exact(), mode, frequency_for(t, x));
        },
        guess);
}

int checked_chain::compare_frequency(int mode, const exact_number& t) {
    const int sure = surely_compared(pairs_.f_hz[mode - 2], t.near);
    if (sure != 0)
        return sure;
    return ::compare_frequency(exact(), mode,
                               exact_fraction{numerator(t.exact), denominator(t.exact)});
}

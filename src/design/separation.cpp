#include "design/separation.h"

namespace {

affine_of_frequency affine(const exact_rational& slope, const exact_rational& intercept) {
    return {exact_number_of(slope), exact_number_of(intercept)};
}

} // namespace

// With q = 60 / n, N = q f, so N = R at f = R / q, and the margins are
// affine in f: 100 - (100 q / MIN) f and (100 q / MAX) f - 100. Inside the
// range the margin is the larger of the two, and so it is outside it (there
// one is positive, the other negative): the first up to N = H, the
// harmonic mean 2 MIN MAX / (MIN + MAX) where they meet, the second beyond.
// Clear is N <= MIN (1 - m / 100) or N >= MAX (1 + m / 100); the margin is
// then at least m, and inside the range it is not positive.
order_excitation order_excitation_of(const exact_rational& order, const separation_rule& rule) {
    const exact_rational q = exact_rational(60) / order;
    const exact_rational& lo = rule.min_rpm;
    const exact_rational& hi = rule.max_rpm;
    const exact_rational m = rule.margin_percent / 100;
    order_excitation x;
    x.order = order;
    x.min_hz = exact_number_of(lo / q);
    x.max_hz = exact_number_of(hi / q);
    x.harmonic_hz = exact_number_of(2 * lo * hi / (lo + hi) / q);
    x.critical_speed = affine(q, 0);
    x.margin_below = affine(-100 * q / lo, 100);
    x.margin_above = affine(100 * q / hi, -100);
    x.unclear = {exact_number_of(lo * (1 - m) / q), exact_number_of(hi * (1 + m) / q),
                 rule.margin_percent == 0};
    return x;
}

// Clear is |f - fe| >= m fe: the band (fe (1 - m), fe (1 + m)) is not, and
// with no margin it is empty.
fixed_excitation fixed_excitation_of(const exact_rational& hz,
                                     const exact_rational& margin_percent) {
    const exact_rational m = margin_percent / 100;
    fixed_excitation x;
    x.hz = hz;
    x.margin = affine(100 / hz, -100);
    x.unclear = {exact_number_of(hz * (1 - m)), exact_number_of(hz * (1 + m)), false};
    return x;
}

namespace {

// f inside the band: above low and below high, or at them where closed.
bool in_band(checked_chain& chain, int mode, const frequency_band& band) {
    const int above_low = chain.compare_frequency(mode, band.low);
    if (above_low < 0 || (above_low == 0 && !band.closed))
        return false;
    const int above_high = chain.compare_frequency(mode, band.high);
    return above_high < 0 || (above_high == 0 && band.closed);
}

} // namespace

verdict order_verdict(checked_chain& chain, int mode, const order_excitation& x) {
    if (chain.compare_frequency(mode, x.min_hz) >= 0 &&
        chain.compare_frequency(mode, x.max_hz) <= 0)
        return verdict::inside;
    return in_band(chain, mode, x.unclear) ? verdict::near : verdict::clear;
}

verdict fixed_verdict(checked_chain& chain, int mode, const fixed_excitation& x) {
    return in_band(chain, mode, x.unclear) ? verdict::near : verdict::clear;
}

order_check checked_order(checked_chain& chain, int mode, const order_excitation& x) {
    const bool below_harmonic = chain.compare_frequency(mode, x.harmonic_hz) <= 0;
    return {chain.number(mode, x.critical_speed),
            chain.number(mode, below_harmonic ? x.margin_below : x.margin_above),
            order_verdict(chain, mode, x)};
}

fixed_check checked_fixed(checked_chain& chain, int mode, const fixed_excitation& x) {
    return {chain.number(mode, x.margin), fixed_verdict(chain, mode, x)};
}

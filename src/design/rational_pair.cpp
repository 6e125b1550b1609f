#include "design/rational_pair.h"

#include <array>
#include <cstdint>

using boost::multiprecision::cpp_int;

namespace {

double exact_double_of(const cpp_int& fifty_three_bits, int binary_exponent) {
    return std::ldexp(static_cast<double>(fifty_three_bits.convert_to<std::uint64_t>()),
                      binary_exponent);
}

} // namespace

// q = floor(|n| 2^k / d) with at least 110 bits, B of them: its top 53 bits
// and the next 53 as doubles, times 2^-k. Truncating q errs by under one
// unit of 2^-k and the bits below the second double by under 2^(B - 106 - k):
// together under 2^(B - 105 - k) <= 2^-104 |x|, as |x| >= 2^(B - 1 - k).
bounded_pair pair_of(const exact_rational& x) {
    const cpp_int n = abs(numerator(x));
    if (n.is_zero())
        return exact_pair(0);
    const cpp_int& d = denominator(x);
    const int k = 112 + static_cast<int>(msb(d)) - static_cast<int>(msb(n));
    const cpp_int q = k >= 0 ? cpp_int((n << k) / d) : cpp_int(n / (d << -k));
    const int bits = static_cast<int>(msb(q)) + 1;
    const cpp_int high = q >> (bits - 53);
    const cpp_int low = (q - (high << (bits - 53))) >> (bits - 106);
    const double hi = exact_double_of(high, bits - 53 - k);
    const double lo = exact_double_of(low, bits - 106 - k);
    double_double v = fast_two_sum(hi, lo);
    if (x.sign() < 0)
        v = negated(v);
    return pair_result(v, 0x1p-103);
}

const bounded_pair& power_of_ten_pair(int k) {
    static const std::array<bounded_pair, 2 * largest_pair_power + 1> powers = [] {
        std::array<bounded_pair, 2 * largest_pair_power + 1> p;
        for (int i = -largest_pair_power; i <= largest_pair_power; ++i) {
            const cpp_int ten =
                boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(i < 0 ? -i : i));
            p[static_cast<std::size_t>(i + largest_pair_power)] =
                pair_of(i < 0 ? exact_rational(cpp_int(1), ten) : exact_rational(ten));
        }
        return p;
    }();
    return powers[static_cast<std::size_t>(k + largest_pair_power)];
}

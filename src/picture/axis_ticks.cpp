#include "picture/axis_ticks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace picture {

namespace {

// The double nearest n x 10^exponent, read from its decimal digits: a
// product or a quotient by a power of ten would round twice past 10^22.
double round_number(long long n, int exponent) {
    const std::string digits = std::to_string(n) + "e" + std::to_string(exponent);
    double v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v;
}

// The multiples of step m x 10^k that lie within [lo, hi].
std::vector<axis_tick> multiples(double lo, double hi, int m, int k) {
    const double step = round_number(m, k);
    // One more on each side than the quotients say: the check below decides.
    const long long first = static_cast<long long>(std::ceil(lo / step)) - 1;
    const long long last = static_cast<long long>(std::floor(hi / step)) + 1;
    std::vector<axis_tick> ticks;
    for (long long i = first; i <= last; ++i) {
        const double v = round_number(i * m, k);
        if (v >= lo && v <= hi)
            ticks.push_back({v, round_number_text(i * m, k)});
    }
    return ticks;
}

// 1, 2, 5, 10, 20, 50, ... for i = 0, 1, 2, ...
int every_nth(int i) {
    int n = std::array{1, 2, 5}[i % 3];
    for (int j = 0; j < i / 3; ++j)
        n *= 10;
    return n;
}

} // namespace

std::string round_number_text(long long n, int exponent) {
    if (n == 0)
        return "0";
    std::string sign = n < 0 ? "-" : "";
    std::string digits = std::to_string(std::llabs(n));
    // Trailing zeros into the exponent.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    const int count = static_cast<int>(digits.size());
    std::string plain;
    if (exponent >= 0)
        plain = digits + std::string(static_cast<std::size_t>(exponent), '0');
    else if (-exponent < count)
        plain = digits.substr(0, static_cast<std::size_t>(count + exponent)) + "." +
                digits.substr(static_cast<std::size_t>(count + exponent));
    else
        plain = "0." + std::string(static_cast<std::size_t>(-exponent - count), '0') + digits;
    if (plain.size() <= 7)
        return sign + plain;
    std::string e = digits.substr(0, 1);
    if (count > 1)
        e += "." + digits.substr(1);
    return sign + e + "e" + std::to_string(exponent + count - 1);
}

std::vector<axis_tick> linear_ticks(double lo, double hi, std::size_t most) {
    if (!(lo < hi) || !std::isfinite(hi - lo) || most == 0)
        return {};
    // A decade finer than the finest step that could do, then coarser.
    int k = static_cast<int>(std::floor(std::log10((hi - lo) / static_cast<double>(most)))) - 1;
    for (;; ++k)
        for (int m : {1, 2, 5}) {
            std::vector<axis_tick> ticks = multiples(lo, hi, m, k);
            if (ticks.size() <= most)
                return ticks;
        }
}

std::vector<axis_tick> log_ticks(double lo, double hi, std::size_t most) {
    if (!(lo > 0 && lo < hi) || !std::isfinite(hi) || most == 0)
        return {};
    const int low = static_cast<int>(std::floor(std::log10(lo))) - 1;
    const int high = static_cast<int>(std::ceil(std::log10(hi))) + 1;
    const auto at = [&](std::vector<int> mantissas, int every) {
        std::vector<axis_tick> ticks;
        for (int k = low; k <= high; ++k)
            if (k % every == 0)
                for (int m : mantissas) {
                    const double v = round_number(m, k);
                    if (v >= lo && v <= hi)
                        ticks.push_back({v, round_number_text(m, k)});
                }
        return ticks;
    };
    std::vector<axis_tick> ticks = at({1, 2, 5}, 1);
    if (ticks.size() < 2)
        return linear_ticks(lo, hi, most);
    // Then the powers of ten alone: every 1st, 2nd, 5th, 10th, 20th ... one.
    for (int i = 0; ticks.size() > most; ++i)
        ticks = at({1}, every_nth(i));
    return ticks;
}

} // namespace picture

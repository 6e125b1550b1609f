/*
 * Picks which sweep steps a chart draws, then computes each step's swept value and its mode 2 and
 * 3 frequencies. The chain is rebuilt with only the swept value replaced. Frequencies pass through
 * their 17-digit text, so they match the CSV.
 */
#include "speeds/sweep_samples.h"

#include <charconv>

namespace speeds {

std::vector<std::uint64_t> drawn_steps(std::uint64_t steps, std::uint64_t most) {
    std::vector<std::uint64_t> picked;
    if (steps <= most) {
        for (std::uint64_t i = 0; i < steps; ++i)
            picked.push_back(i);
        return picked;
    }
    // Step j of most: the index nearest j (steps - 1) / (most - 1), in
    // integers (steps below 2^32 and most far below it: no overflow).
    const std::uint64_t last = steps - 1;
    const std::uint64_t parts = most - 1;
    for (std::uint64_t j = 0; j < most; ++j)
        picked.push_back((j * last + parts / 2) / parts);
    return picked;
}

double double_of(const decimal_17& x) {
    char text[decimal_17_text_size];
    char* end = write_decimal_17(text, x);
    double v = 0;
    // If the text does not parse, v stays 0.
    std::from_chars(text, end, v);
    return v;
}

std::vector<sampled_step> sampled_steps(const sweep& s, const std::vector<std::uint64_t>& steps) {
    const swept_values value_of(s);
    std::vector<sampled_step> out;
    out.reserve(steps.size());
    for (std::uint64_t step : steps) {
        sampled_step p;
        p.step = step;
        p.value = value_of(step);
        chain_values values = s.base;
        values[s.swept] = p.value;
        checked_chain chain(values);
        p.hz[0] = double_of(chain.frequency(2));
        p.hz[1] = double_of(chain.frequency(3));
        out.push_back(p);
    }
    return out;
}

} // namespace speeds

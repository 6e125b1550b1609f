#include "analysis/solved_chain.h"

#include "analysis/general/mode_shapes.h"
#include "analysis/general/natural_frequencies.h"
#include "analysis/positive/positive_chain.h"
#include "analysis/scaled_chain.h"
#include "analysis/two_pi.h"

#include <algorithm>
#include <numeric>

namespace {

chain_results positive_results(const positive_chain_modes& modes) {
    chain_results results;
    results.frequency[0] = modes.omega[0];
    results.frequency[1] = modes.omega[1];
    results.frequency[2] = modes.f_hz[0];
    results.frequency[3] = modes.f_hz[1];
    for (int mode = 0; mode < 3; ++mode) {
        const printed_number* shape = modes.shape[mode];
        for (int i = 0; i < 3; ++i)
            results.shape[mode].x[i] = shape[i].value;
        results.shape[mode].above_range = std::any_of(
            shape, shape + disk_count, [](const printed_number& p) { return p.above_range; });
    }
    results.shapes_solved = 3;
    return results;
}

chain_results general_results(const disk_chain& chain, const system_matrices& matrices) {
    const modal_result result = compute_natural_frequencies(chain, matrices);
    chain_results results;
    results.frequency[0].value = (two_pi * result.f2_hz).raw();
    results.frequency[1].value = (two_pi * result.f3_hz).raw();
    results.frequency[2].value = result.f2_hz.raw();
    results.frequency[3].value = result.f3_hz.raw();
    results.frequencies_not_computed = !result.real_roots;
    solve_mode_shapes(matrices, result, results);
    return results;
}

} // namespace

// A chain of positive finite values takes the positive path, whose every
// printed digit is the exact value's; any other chain the general matrix
// path.
solved_chain::solved_chain(const disk_chain& chain) {
    if (is_positive_chain(chain)) {
        positive_.emplace(chain);
        results_ = positive_results(printed_modes(*positive_));
    } else {
        results_ = general_results(chain, assemble_matrices(chain));
    }
}

printed_number solved_chain::frequency_multiple(int mode, rational_factor q) {
    if (positive_)
        return positive_->frequency_multiple(mode, q);
    const real factor =
        real{static_cast<double>(q.numerator)} / real{static_cast<double>(q.denominator)};
    return {(factor * real{results_.frequency[mode].value}).raw(), false, false};
}

// 60 f / (a / b) = (60 b / a) f, reduced so that 60 b fits where b does.
printed_number critical_speed(solved_chain& solution, int mode, rational_factor order) {
    const std::uint64_t common = std::gcd(std::uint64_t{60}, order.numerator);
    return solution.frequency_multiple(mode,
                                       {60 / common * order.denominator, order.numerator / common});
}

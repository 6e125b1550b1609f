#include "analysis/analyse_chain.h"

#include "analysis/general/mode_shapes.h"
#include "analysis/general/natural_frequencies.h"
#include "analysis/positive/positive_chain.h"
#include "analysis/scaled_chain.h"
#include "analysis/two_pi.h"

#include <algorithm>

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

chain_results general_results(const disk_shaft_model& model, const system_matrices& matrices) {
    const modal_result result = compute_natural_frequencies(model, matrices);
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
chain_results analyse_chain(const disk_shaft_model& read) {
    disk_shaft_model model = read;
    scale_model(model);
    if (is_positive_chain(model))
        return positive_results(solve_positive_chain(model));
    return general_results(model, assemble_matrices(model));
}

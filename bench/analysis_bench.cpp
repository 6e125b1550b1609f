#include "analysis/general/mode_shapes.h"
#include "analysis/general/natural_frequencies.h"
#include "analysis/model.h"
#include "analysis/positive/positive_chain.h"
#include "analysis/scaled_chain.h"
#include "keep.h"
#include "report/number_format.h"
#include "typed_chain.h"

#include <array>

namespace {

constexpr std::array<typed_chain, 6> chains = {{
    {2, 1000, 4, 3000, 1},
    {0.5, 20000, 0.25, 50000, 0.1},
    {1, 1, 1, 1, 1},
    {12.5, 2.4e6, 3.1, 8.7e5, 45},
    {1, 1, 1, 1e-11, 1},
    {1, 1, 1, 0, 1}, // a stiffness typed 0: the general expansion and elimination
}};

void bm_analysis(benchmark::State& state) {
    for (auto _ : state) {
        for (typed_chain t : chains) {
            keep(t); // the typed values are not constants
            const disk_chain chain = chain_of(t);
            system_matrices matrices = assemble_matrices(chain);
            if (is_positive_chain(chain)) {
                positive_chain_modes modes = solve_positive_chain(chain);
                keep(modes);
                continue;
            }
            modal_result result = compute_natural_frequencies(chain, matrices);
            keep(result);
            for (real omega : {real{0}, result.omega2_scaled, result.omega3_scaled}) {
                mode_shape shape = compute_mode_shape(matrices, omega);
                keep(shape);
            }
        }
    }
    if (format_number(solve_positive_chain(chain_of(chains[0])).f_hz[0].value) != "       4.177")
        state.SkipWithError("wrong frequency");
    state.counters["per_chain"] = per_item(chains.size());
}
BENCHMARK(bm_analysis);

} // namespace

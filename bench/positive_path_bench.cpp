// The positive path against the general one on the same chains, each from
// the five typed values to the 13 printed fields, and the chains whose
// digits only the exact decision settles.

#include "analysis/general/mode_shapes.h"
#include "analysis/general/natural_frequencies.h"
#include "analysis/model.h"
#include "analysis/positive/positive_chain.h"
#include "analysis/scaled_chain.h"
#include "keep.h"
#include "report/number_format.h"
#include "typed_chain.h"

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// 64 chains of positive values spread within 1e-3 to 1e3, the same on
// every run.
std::vector<typed_chain> spread_chains() {
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> decades(-3, 3);
    std::vector<typed_chain> chains;
    for (int n = 0; n < 64; ++n) {
        typed_chain c;
        for (double& v : c)
            v = std::pow(10.0, decades(random));
        chains.push_back(c);
    }
    return chains;
}

// Chains whose printed digits lie on ties or within units in the last place
// of one.
std::vector<typed_chain> tie_chains() {
    const typed_chain typed[] = {
        {0.25, 3, 0.25, 3, 10},
        {100, 5, 100, 1, 16},
        {1.25, 2, 5, 1, 4},
        {0.75, 4, 2, 5, 0.5},
        {1, 2.84765625, 1, 2.84765625, 1},
        {0.25, 5, 100, 2000, 100},
        {1, 17.44315225, 1, 17.44315225, 1},
    };
    std::vector<typed_chain> chains;
    for (const typed_chain& c : typed)
        chains.push_back(c);
    return chains;
}

using printed_fields = std::array<std::string, 13>;

void positive_path(typed_chain typed, printed_fields& out) {
    keep(typed); // the typed values are not constants
    positive_chain_modes modes = solve_positive_chain(chain_of(typed));
    const printed_number* numbers[13] = {&modes.omega[0], &modes.omega[1], &modes.f_hz[0],
                                         &modes.f_hz[1]};
    for (int i = 0; i < 9; ++i)
        numbers[4 + i] = &modes.shape[i / 3][i % 3];
    for (int i = 0; i < 13; ++i)
        out[i] = format_number(numbers[i]->value);
}

void general_path(typed_chain typed, printed_fields& out) {
    const real two_pi{2 * std::atan2(0.0, -1.0)};
    keep(typed);
    const disk_chain chain = chain_of(typed);
    system_matrices matrices = assemble_matrices(chain);
    modal_result result = compute_natural_frequencies(chain, matrices);
    const double frequencies[4] = {(two_pi * result.f2_hz).raw(), (two_pi * result.f3_hz).raw(),
                                   result.f2_hz.raw(), result.f3_hz.raw()};
    for (int i = 0; i < 4; ++i)
        out[i] = format_number(frequencies[i]);
    const real omega[3] = {real{0}, result.omega2_scaled, result.omega3_scaled};
    for (int m = 0; m < 3; ++m) {
        mode_shape shape = compute_mode_shape(matrices, omega[m]);
        for (int i = 0; i < 3; ++i)
            out[4 + 3 * m + i] = format_number(shape.x[i].raw());
    }
}

template <void (*path)(typed_chain, printed_fields&)>
void run_chains(benchmark::State& state, const std::vector<typed_chain>& chains) {
    printed_fields out;
    for (auto _ : state) {
        for (const typed_chain& c : chains) {
            path(c, out);
            keep(out);
        }
    }
    state.counters["per_chain"] = per_item(chains.size());
}

void bm_positive_path(benchmark::State& state) {
    run_chains<positive_path>(state, spread_chains());
}
BENCHMARK(bm_positive_path);

void bm_general_path(benchmark::State& state) {
    run_chains<general_path>(state, spread_chains());
}
BENCHMARK(bm_general_path);

void bm_tie_decisions(benchmark::State& state) {
    run_chains<positive_path>(state, tie_chains());
}
BENCHMARK(bm_tie_decisions);

} // namespace

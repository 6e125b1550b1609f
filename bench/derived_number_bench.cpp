// Critical speeds 60 f / n of a sweep: 101 chains, 24 engine orders (0.5 to
// 12 in steps of 0.5), modes 2 and 3, each printed with the digits of its
// exact value.

#include "analysis/solved_chain.h"
#include "keep.h"
#include "report/number_format.h"
#include "typed_chain.h"

#include <cmath>
#include <vector>

namespace {

constexpr int chain_count = 101;
constexpr int order_count = 24;

// The second shaft's stiffness swept over two decades.
std::vector<typed_chain> swept_chains() {
    std::vector<typed_chain> chains;
    for (int i = 0; i < chain_count; ++i)
        chains.push_back({2, 1000, 3, 100 * std::pow(10.0, i / 50.0), 4});
    return chains;
}

void speeds_of(solved_chain& solved) {
    for (int mode = 2; mode <= 3; ++mode)
        for (std::uint64_t k = 1; k <= order_count; ++k) {
            printed_number speed = critical_speed(solved, mode, {k, 2});
            keep(speed);
        }
}

// Each chain solved once, then its speeds.
void bm_sweep(benchmark::State& state) {
    const std::vector<typed_chain> chains = swept_chains();
    for (auto _ : state)
        for (typed_chain c : chains) {
            keep(c); // the typed values are not constants
            solved_chain solved(chain_of(c));
            speeds_of(solved);
        }
    state.counters["per_number"] = per_item(chain_count * order_count * 2.0);
}
BENCHMARK(bm_sweep);

// The speeds alone, from chains solved before.
void bm_derived_numbers(benchmark::State& state) {
    std::vector<solved_chain> solved;
    for (const typed_chain& c : swept_chains())
        solved.emplace_back(chain_of(c));
    if (format_number(critical_speed(solved[0], 2, {9, 2}).value) != format_number(14.12))
        state.SkipWithError("wrong critical speed");
    for (auto _ : state)
        for (solved_chain& s : solved)
            speeds_of(s);
    state.counters["per_number"] = per_item(chain_count * order_count * 2.0);
    state.counters["numbers"] = benchmark::Counter(chain_count * order_count * 2.0,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(bm_derived_numbers);

} // namespace

// A sweep of 10^6 steps of k1, geometric from 1e3 to 1e7, on the chain
// 1, k1, 2, 1e5, 1: each step's swept value and f2, f3, omega2, omega3 as
// a CSV row of 17-digit numbers, made in blocks on one or two threads and
// handed on in order, as a program writing the rows would.

#include "design/rounded_17.h"
#include "design/sweep.h"
#include "keep.h"

#include <cstdint>

namespace {

constexpr std::uint64_t sweep_steps = 1'000'000;
constexpr std::uint64_t block_steps = 16384;
constexpr double numbers_per_step = 5;

const sweep k1_sweep{{{1, 1e3, 2, 1e5, 1}}, chain_value::k1, 1e3, 1e7, sweep_steps, true};

void rows_of(std::uint64_t first, std::uint64_t end, std::string& text) {
    text.resize((end - first) * 5 * (decimal_17_text_size + 1));
    char* out = text.data();
    for_each_step(k1_sweep, first, end, [&](std::uint64_t, double value, checked_chain& chain) {
        out = write_decimal_17(out, decimal_of(value));
        for (int mode = 2; mode <= 3; ++mode) {
            *out++ = ',';
            out = write_decimal_17(out, chain.frequency(mode));
        }
        for (int mode = 2; mode <= 3; ++mode) {
            *out++ = ',';
            out = write_decimal_17(out, chain.omega(mode));
        }
        *out++ = '\n';
    });
    text.resize(static_cast<std::size_t>(out - text.data()));
}

// The whole sweep; the argument is the threads.
void bm_design_sweep(benchmark::State& state) {
    const unsigned workers = static_cast<unsigned>(state.range(0));
    std::uint64_t bytes = 0;
    for (auto _ : state)
        in_ordered_blocks(sweep_steps, block_steps, workers, rows_of,
                          [&](const std::string& text) { bytes += text.size(); });
    keep(bytes);
    state.counters["numbers"] = benchmark::Counter(sweep_steps * numbers_per_step,
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.counters["per_number"] = per_item(sweep_steps * numbers_per_step);
}
BENCHMARK(bm_design_sweep)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

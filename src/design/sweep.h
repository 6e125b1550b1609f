#pragma once

#include "design/checked_chain.h"

#include <cstdint>
#include <functional>
#include <string>

// One of the five values swept from `from` to `to` over `steps` points, ends
// included (steps >= 2), in equal steps or, geometric, in equal ratios
// (from and to > 0); the other four stay those of base.
struct sweep {
    chain_values base;
    chain_value swept = chain_value::k1;
    double from = 0;
    double to = 0;
    std::uint64_t steps = 2;
    bool geometric = false;
};

// The values of a sweep's steps, with what each needs found once.
class swept_values {
  public:
    explicit swept_values(const sweep& s);
    double operator()(std::uint64_t step) const;

  private:
    sweep sweep_;
    double log_from_ = 0;
    double log_to_ = 0;
};

// The double the step uses: from and to exactly at the ends, and between them
// the same bits on every build (its logarithm and exponential are made of
// plain double operations, not the C library's).
double swept_value(const sweep& s, std::uint64_t step);

// base with the swept value of the step.
chain_values chain_at(const sweep& s, std::uint64_t step);

// Steps first to end - 1 in order, one by one: visit(step, value, chain),
// nothing kept from one step to the next.
template <class Visit>
void for_each_step(const sweep& s, std::uint64_t first, std::uint64_t end, Visit&& visit) {
    const swept_values value_of(s);
    for (std::uint64_t step = first; step < end; ++step) {
        chain_values values = s.base;
        values[s.swept] = value_of(step);
        checked_chain chain(values);
        visit(step, values[s.swept], chain);
    }
}

// Steps 0 to steps - 1 in blocks of block_steps: each block made into text by
// make(first, end, text) on one of `workers` threads (the calling one among
// them), and handed to take(text) on the calling thread in the blocks'
// order. At most `workers` blocks are held at once, so memory does not grow
// with the steps. An exception from make is thrown again here, after the
// blocks under way end, and no later block is made or taken.
using make_block = std::function<void(std::uint64_t first, std::uint64_t end, std::string& text)>;
using take_block = std::function<void(const std::string& text)>;
void in_ordered_blocks(std::uint64_t steps, std::uint64_t block_steps, unsigned workers,
                       const make_block& make, const take_block& take);

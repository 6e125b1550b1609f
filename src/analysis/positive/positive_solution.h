#pragma once

#include "analysis/disk_chain.h"
#include "analysis/positive/bounded_modes.h"
#include "analysis/positive/printed_number.h"
#include "analysis/rational_factor.h"

#include <memory>

struct exact_chain;

// What solving a chain of positive finite values computed: each number with
// its bound, and the exact chain, built at the first number whose bound
// leaves its printed digits open. The numbers printed from it, and those
// derived from its frequencies, reuse both rather than solve again. Each
// asks may build the exact chain, so a solution serves one thread.
class positive_solution {
  public:
    // With use_bounds false every number is decided from the exact chain
    // whatever its bound: slow, for judging the bounds.
    explicit positive_solution(const disk_chain& chain, bool use_bounds = true);
    positive_solution(positive_solution&&) noexcept;
    positive_solution& operator=(positive_solution&&) noexcept;
    ~positive_solution();

    // Modes 2 and 3; disks 1 to 3 of modes 1 to 3.
    printed_number omega(int mode);
    printed_number frequency(int mode);
    printed_number shape(int mode, int disk);
    // q f for the frequency f in Hz of mode 2 or 3: its digits are those of
    // the exact value, as for every printed number.
    printed_number frequency_multiple(int mode, rational_factor q);

  private:
    const exact_chain& exact();

    disk_chain chain_;
    bool use_bounds_;
    bounded_modes bounded_;
    std::unique_ptr<exact_chain> exact_;
};

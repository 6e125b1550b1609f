#pragma once

#include "analysis/chain_results.h"
#include "analysis/disk_chain.h"
#include "analysis/positive/positive_solution.h"
#include "analysis/rational_factor.h"

#include <optional>

// A chain solved once: the results the report prints, and for a chain of
// positive finite values what its solution computed (each number with its
// bound, the exact chain once one was needed), which the numbers derived
// from its frequencies reuse. Asking for a derived number may build the
// exact chain, so a solved chain serves one thread.
class solved_chain {
  public:
    explicit solved_chain(const disk_chain& chain);

    const chain_results& results() const { return results_; }

    // q f for the frequency f in Hz of mode 2 or 3. For a chain of positive
    // finite values its digits are those of the exact value, rounded to 17
    // significant digits, then to 4, both half away from zero, and alike
    // whether the bounds or the exact chain decided them (printed_number.h).
    // For any other chain it is q, as the nearest double, times the
    // computed f in doubles, with no claim on its digits.
    printed_number frequency_multiple(int mode, rational_factor q);

  private:
    chain_results results_;
    std::optional<positive_solution> positive_;
};

// The critical speed 60 f / n in rpm of mode 2 or 3 for the engine order
// n, given as the rational it is meant (4.5 as 9 / 2), as frequency_multiple
// prints it. The order's denominator times 60 fits 64 bits: any decimal of up
// to 17 places does.
printed_number critical_speed(solved_chain& solution, int mode, rational_factor order);

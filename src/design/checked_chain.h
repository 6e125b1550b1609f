#pragma once

#include "analysis/positive/exact_chain.h"
#include "design/chain_pairs.h"
#include "design/chain_values.h"
#include "design/decimal_17.h"

#include <optional>

// A rational number of Hz with its pair: a boundary a frequency is compared
// with, or a coefficient of a number derived from one.
struct exact_number {
    exact_rational exact;
    bounded_pair near;
};
exact_number exact_number_of(const exact_rational& x);

// slope f + intercept, for the frequency f (Hz) of a mode, slope not 0: a
// critical speed (60 / n) f, a margin 100 N / MAX - 100.
struct affine_of_frequency {
    exact_number slope;
    exact_number intercept;
};

// A design chain solved once: each number its exact value correctly rounded
// to 17 significant digits, from the double-double bounds where they decide
// and from the exact chain, built at the first number they leave open,
// where they do not. Asking may build the exact chain, so a checked chain
// serves one thread.
class checked_chain {
  public:
    explicit checked_chain(const chain_values& chain);

    const chain_values& values() const { return values_; }

    // Modes 2 and 3.
    decimal_17 frequency(int mode); // Hz
    decimal_17 omega(int mode);     // rad/s
    decimal_17 number(int mode, const affine_of_frequency& x);

    // sign(f - t) for the frequency f of the mode, exactly.
    int compare_frequency(int mode, const exact_number& t);

    const exact_chain& exact();

  private:
    decimal_17 estimate(int mode) const;

    chain_values values_;
    chain_pairs pairs_;
    std::optional<exact_chain> exact_;
};

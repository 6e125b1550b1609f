#pragma once

// The numbers of a design check, for a program to build on: every number is
// the exact value of the chain as read, correctly rounded to 17 significant
// digits half away from zero (decimal_17), the same on every build; every
// verdict is decided exactly.
//
// A chain and its excitations:
//   chain_values values{{J1, k1, J2, k2, J3}};        // is_design_chain first
//   checked_chain chain(values);
//   chain.frequency(2), chain.omega(3)                  // Hz, rad/s
//   separation_rule rule{*exact_decimal("600"), *exact_decimal("1800"), 10};
//   order_excitation order = order_excitation_of(*exact_decimal("4.5"), rule);
//   order_check c = checked_order(chain, 2, order);     // N, margin, verdict
//   fixed_excitation hz50 = fixed_excitation_of(50, rule.margin_percent);
//   fixed_check d = checked_fixed(chain, 2, hz50);
// The text of a number: write_decimal_17 (CSV), or shown_value then the
// report's format_number for the 4-digit field.
//
// A sweep, row by row, flat in memory, on as many threads as wanted:
//   sweep s{values, chain_value::k1, 1e3, 1e7, 1'000'000, true};
//   in_ordered_blocks(s.steps, 16384, 2,
//       [&](std::uint64_t first, std::uint64_t end, std::string& text) {
//           for_each_step(s, first, end, [&](std::uint64_t, double v, checked_chain& c) {
//               ... decimal_of(v), c.frequency(2), c.omega(2), checked_order(c, ...) ...
//           });
//       },
//       [&](const std::string& text) { ... write text ... });
// and what a sweep cannot change:
//   unclear_interval_of(s, mode, order.unclear)  // exact ends, or the sweep's
//   limits_of(values, chain_value::k1)          // f at 0 and at infinity
//   compare_limit(values, chain_value::k1, true, 2, hz)

#include "design/chain_values.h"
#include "design/checked_chain.h"
#include "design/decimal_17.h"
#include "design/exact_decimal.h"
#include "design/rounded_17.h"
#include "design/separation.h"
#include "design/sweep.h"
#include "design/sweep_intervals.h"

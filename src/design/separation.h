#pragma once

#include "design/checked_chain.h"

// What a critical speed or a frequency is judged by: clear of the
// excitation by at least the margin asked, near it, or (an engine order's
// critical speed) inside the running range.
enum class verdict { clear, near, inside };

// The running speed range [MIN, MAX] in rpm, 0 < MIN < MAX, and the margin
// asked in percent, 0 <= margin < 100: exact decimals as typed.
struct separation_rule {
    exact_rational min_rpm;
    exact_rational max_rpm;
    exact_rational margin_percent = 10;
};

// The frequencies (Hz) where a verdict is not clear: the open band
// (low, high), or the closed one [low, high] where closed is set (an
// order's band with no margin, whose ends lie in the running range). Empty
// when low > high, or low = high and not closed.
struct frequency_band {
    exact_number low;
    exact_number high;
    bool closed = false;
};

// An engine order n (per revolution, > 0) against a rule, prepared once for
// every chain it is checked on. A mode of frequency f meets it at the
// critical speed N = 60 f / n rpm; its margin, in percent, is
// 100 (N - MAX) / MAX above the range, 100 (MIN - N) / MIN below it and
// -100 min((N - MIN) / MIN, (MAX - N) / MAX) inside it.
struct order_excitation {
    exact_rational order;
    exact_number min_hz, max_hz;        // f at N = MIN and N = MAX
    exact_number harmonic_hz;           // where the two margins' formulas meet
    affine_of_frequency critical_speed; // (60 / n) f
    affine_of_frequency margin_below;   // 100 - 100 N / MIN, up to the harmonic mean
    affine_of_frequency margin_above;   // 100 N / MAX - 100, beyond it
    frequency_band unclear;
};
order_excitation order_excitation_of(const exact_rational& order, const separation_rule& rule);

// A fixed excitation fe (Hz, > 0): margin 100 (f - fe) / fe, clear when its
// size is at least the margin asked.
struct fixed_excitation {
    exact_rational hz;
    affine_of_frequency margin; // 100 f / fe - 100
    frequency_band unclear;
};
fixed_excitation fixed_excitation_of(const exact_rational& hz,
                                     const exact_rational& margin_percent);

struct order_check {
    decimal_17 critical_speed_rpm;
    decimal_17 margin_percent;
    enum verdict verdict;
};
struct fixed_check {
    decimal_17 margin_percent;
    enum verdict verdict;
};

// Mode 2 or 3 of the chain against the excitation: each number correctly
// rounded to 17 digits, the verdict decided exactly (a margin exactly at
// the one asked is clear).
order_check checked_order(checked_chain& chain, int mode, const order_excitation& excitation);
fixed_check checked_fixed(checked_chain& chain, int mode, const fixed_excitation& excitation);
// The verdict alone, cheaper: no digits made.
verdict order_verdict(checked_chain& chain, int mode, const order_excitation& excitation);
verdict fixed_verdict(checked_chain& chain, int mode, const fixed_excitation& excitation);

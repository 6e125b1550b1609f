#pragma once

// The tool's printed numbers of a positive chain against the same numbers
// each decided from the exact chain: fields, range notes and the doubles
// they hold alike.

#include "analysis/positive/positive_chain.h"
#include "report/number_format.h"
#include "typed_chain.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

inline std::string chain_text(const typed_chain& c) {
    char text[160];
    std::snprintf(text, sizeof text, "%.17g %.17g %.17g %.17g %.17g", c[0], c[1], c[2], c[3], c[4]);
    return text;
}

// What the report shows for one number, and the note it has.
inline std::string shown_with_note(const printed_number& p) {
    std::string field = format_number(p.value);
    field = field.substr(field.find_first_not_of(' '));
    if (p.above_range)
        field += " (beyond the largest double)";
    if (p.below_normal)
        field += " (below the normal range)";
    return field;
}

// One line per number whose field or note differs; empty when all agree.
inline std::string differences_from_exact(const typed_chain& c) {
    const disk_chain chain = chain_of(c);
    const positive_chain_modes fast = solve_positive_chain(chain);
    const positive_chain_modes exact = solve_positive_chain_exactly(chain);
    std::string out;
    auto check = [&](const std::string& what, const printed_number& a, const printed_number& b) {
        std::string shown = shown_with_note(a);
        std::string truth = shown_with_note(b);
        if (shown != truth)
            out += "\n  " + what + " prints " + shown + ", exactly " + truth;
        else if (std::bit_cast<std::uint64_t>(a.value) != std::bit_cast<std::uint64_t>(b.value))
            out += "\n  " + what + " holds other bits than exactly: " + std::to_string(a.value);
    };
    for (int m = 0; m < 2; ++m) {
        check("omega" + std::to_string(m + 2), fast.omega[m], exact.omega[m]);
        check("f" + std::to_string(m + 2), fast.f_hz[m], exact.f_hz[m]);
    }
    for (int m = 0; m < 3; ++m)
        for (int i = 0; i < 3; ++i)
            check("mode " + std::to_string(m + 1) + " disk " + std::to_string(i + 1),
                  fast.shape[m][i], exact.shape[m][i]);
    return out;
}

#pragma once

#include "analysis/positive/exact_chain.h"

#include <optional>
#include <string_view>

// A decimal as typed, exactly: digits with at most one point and an
// optional exponent (e or E, a sign, digits), with an optional sign first,
// as 4.5, 0.5, 12, 1e5, -2.5E-3. 4.5 is 9 / 2, which no double is. None for
// any other text, or an exponent beyond 10^4 either way.
std::optional<exact_rational> exact_decimal(std::string_view text);

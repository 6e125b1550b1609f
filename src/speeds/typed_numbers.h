#pragma once

#include "speeds/command_line.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The numbers of the command line read from their text, each an exact
// decimal as typed; what is wrong with one is told as what is accepted.
namespace speeds {

// A number above 0 (and, as a double, finite): a chain value, an order, a
// frequency, a speed.
std::optional<typed_number> positive_number(std::string_view text);

// The double nearest to the whole text, a decimal; none for any other text
// or one beyond the doubles' range.
std::optional<double> nearest_double(std::string_view text);

// The whole text as an exact decimal, of any sign: a margin.
std::optional<exact_rational> whole_decimal(std::string_view text);

// A comma list of positive numbers, or for orders FROM:TO:STEP; a word says
// what is wrong with the list (an empty item, an item that is no positive
// number), empty when nothing is.
struct number_list {
    std::vector<typed_number> numbers;
    std::string wrong;
};
number_list positive_list(std::string_view text);
number_list order_list(std::string_view text);

// The exact decimal's text, as short as it is: 0.5, 12, 1.25.
std::string decimal_text(const exact_rational& x);

} // namespace speeds

#pragma once

#include <string_view>

namespace draw {

// A report's blanks around a line or a field.
inline constexpr std::string_view blanks = " \t";

// `text` without any of `chars` at either end.
constexpr std::string_view without_ends(std::string_view text, std::string_view chars) {
    const std::size_t first = text.find_first_not_of(chars);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

} // namespace draw

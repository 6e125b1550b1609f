#pragma once

#include <string>
#include <string_view>

// The texts every picture writes the same way, in the page's sizes.
namespace picture {

// A picture's title, centred on the page, `top` pixels down it.
std::string title_text(std::string_view words, double top);

// Small text, italic unless told otherwise, in black unless `colour` names
// another; `anchor` is SVG's text-anchor (start, middle or end).
std::string small_text(double x, double y, const std::string& words, const char* anchor,
                       bool italic = true, const char* colour = nullptr);

} // namespace picture

#pragma once

#include <string>
#include <string_view>
#include <vector>

// How wide a line of text is drawn: from DejaVu Sans, the font the pictures
// name first, with room for the fonts named after it.
namespace picture {

struct text_style {
    double size; // font size in pixels
    bool bold = false;
};

// The advance width of `text` (UTF-8) in pixels, with the margin.
double text_width(std::string_view text, text_style style);

// `text` broken at blanks into lines no wider than `width`; a word wider
// than `width` stands on a line of its own.
std::vector<std::string> wrapped(std::string_view text, text_style style, double width);

// `text` shortened at its start with "..." until it is no wider than `width`.
std::string fitted(const std::string& text, double size, double width);

} // namespace picture

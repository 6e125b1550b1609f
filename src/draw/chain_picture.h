#pragma once

#include "draw/report_contents.h"

#include <string>
#include <vector>

// The chain: three disks and two shafts in the dialogue's order, labelled
// with the report's values and units, both ends free.
namespace draw {

inline constexpr int chain_width = 720;
inline constexpr int chain_height = 360;

// The drawing's elements, `top` pixels down the page.
std::vector<std::string> chain_body(const report_contents& c, double top);

// The chain in words, for the picture's title and description.
std::string chain_in_words(const report_contents& c);
std::string chain_description(const report_contents& c);

// A unit as shown: kg m^2 with a raised 2.
std::string shown_unit(const std::string& unit);

} // namespace draw

#pragma once

#include "draw/report_contents.h"

#include <string>
#include <vector>

// The chain: three disks and two shafts in the dialogue's order, labelled
// with the report's values and units, both ends free.
namespace draw {

inline constexpr int chain_height = 284;

// The drawing's elements, `top` pixels down the page, under a title that
// names the report.
std::vector<std::string> chain_body(const report_contents& c, const std::string& report_name,
                                    double top);

// The warnings of the chain (warnings_of) as lines of text under `top`; its
// height is warnings_height. `results_drawn`: as warnings_of takes it.
std::vector<std::string> warnings_body(const report_contents& c, double top,
                                       bool results_drawn = true);
int warnings_height(const report_contents& c, bool results_drawn = true);

// The chain in words, for the picture's title and description.
std::string chain_in_words(const report_contents& c);
std::string chain_description(const report_contents& c, bool results_drawn = true);

// A unit as shown: kg m^2 with a raised 2.
std::string shown_unit(const std::string& unit);

} // namespace draw

#pragma once

#include "picture/page.h"
#include "speeds/command_line.h"

#include <string>
#include <string_view>
#include <vector>

// The title both charts of quelmar-speeds carry: the chain's five values,
// as typed or as a report prints them (the swept one "from A to B"), and
// the rule a frequency is judged by, in as few bold lines as fit the page.
namespace speeds {

struct chart_title {
    std::string words;              // the whole title on one line
    std::vector<std::string> lines; // as drawn
    double size = picture::title_size;
    std::vector<std::string> elements;       // the lines' texts, centred on the page
    double last_baseline = picture::title_y; // from the page's top
};

// "J1 2, k1 from 100 to 1e6, J2 0.2, k2 5e6, J3 1; clear: 10% outside 600
// to 1800 rpm", with " and from 50 Hz" for fixed excitations.
std::string title_words(const command& c);

// The words on one line at the largest size from picture::title_size down
// to picture::small_size that fits picture::line_width; else in as few
// lines as fit, broken after "; " where that needs no more lines than
// breaking after ", " too, at the largest size that needs no more. A part
// too wide for a line alone breaks at its blanks, and a word wider than a
// line at the least size loses characters from its middle to "...",
// keeping its start and end.
chart_title laid_out_title(std::string_view words);

inline chart_title chart_title_of(const command& c) {
    return laid_out_title(title_words(c));
}

} // namespace speeds

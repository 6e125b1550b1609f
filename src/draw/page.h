#pragma once

#include <array>

// The measures the chain and the mode shapes share, so that a disk of the
// drawing and the same disk of each mode stand in one column. At 16 cm, a
// report's text width, a pixel is 0.709 pt: 13 pixels make 9.2 pt.
namespace draw {

inline constexpr int page_width = 640;
inline constexpr double side_margin = 8;
inline constexpr double line_width = page_width - 2 * side_margin; // margin to margin
inline constexpr std::array<double, 3> disk_column{150, 330, 510};
inline constexpr double column_step = disk_column[1] - disk_column[0];
inline constexpr double title_y = 26; // a picture's title's baseline, from its top
inline constexpr double title_size = 16;
inline constexpr double text_size = 14;
inline constexpr double small_size = 13; // the smallest text of the pictures
inline constexpr double row_pitch = 17;  // between lines of small text
// Small text's baseline under the point its figures are centred on.
inline constexpr double small_centre_drop = 4.5;
inline constexpr const char* warning_colour = "#B00000";

} // namespace draw

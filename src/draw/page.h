#pragma once

#include "picture/page.h"

#include <array>

// The measures the chain and the mode shapes share, so that a disk of the
// drawing and the same disk of each mode stand in one column; on the page
// every picture is drawn on.
namespace draw {

using picture::line_width;
using picture::page_height_limit;
using picture::page_width;
using picture::row_pitch;
using picture::side_margin;
using picture::small_centre_drop;
using picture::small_size;
using picture::title_y;

inline constexpr std::array<double, 3> disk_column{150, 330, 510};
inline constexpr double column_step = disk_column[1] - disk_column[0];

} // namespace draw

#pragma once

#include "draw/report_contents.h"

#include <string>

namespace draw {

enum class picture_part {
    whole, // the chain above its mode shapes
    chain,
    modes,
};

// The SVG file for a report's contents.
std::string draw_picture(const report_contents& c, picture_part part);

} // namespace draw

#pragma once

#include "draw/report_value.h"
#include "report/report_layout.h"

#include <string>

// A frequency named and shown as the report's frequency lines have it, so
// that the picture and its warnings follow the report's labels.
namespace draw {

// "omega2 = 20.1 rad/sec": the line without its line breaks and blanks.
std::string frequency_text(const report_layout::value_line& line, int mode,
                           const report_value& value);

} // namespace draw

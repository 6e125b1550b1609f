#pragma once

#include "draw/report_value.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What a report file holds, read back from its text: the values stay as the
// tool printed them.
namespace draw {

struct mode_frequency {
    report_value omega; // rad/sec
    report_value hertz;
};

using report_shape = std::array<report_value, 3>; // disks 1 to 3

struct report_contents {
    std::string inertia_unit;   // as the units block names it, e.g. kg m^2
    std::string stiffness_unit; // e.g. N m/rad
    std::array<report_value, 3> inertia;
    std::array<report_value, 2> stiffness;
    // Absent when the report ends before its whole frequency block.
    std::optional<std::array<mode_frequency, 3>> frequencies;
    // Modes 1, 2, 3 in order, as many as the report holds whole: a run that
    // stops at a zero pivot ends the report before the mode it stops in.
    std::vector<report_shape> shapes;
    // True when the file ends inside a block or inside a line: the writing
    // stopped before the tool ended, unlike a run's stop at a zero pivot.
    bool cut = false;
    // The components of the mode the cut falls in, as many as are whole.
    std::vector<report_value> cut_shape;
};

struct report_error {
    int line; // 1-based; 0 when the message is about the whole file
    std::string message;
};

// Reads a report's bytes; line breaks may be CR LF or LF. A last line with
// no line break is taken as cut off, not as part of the report.
std::variant<report_contents, report_error> read_report(std::string_view bytes);

} // namespace draw

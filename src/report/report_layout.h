#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The report's lines, in the order the tool writes them: the words of each,
// which the drawer reads, between the line breaks and blanks the tool writes
// around them, which the drawer skips. The tool writes its report from this
// table and the drawer reads reports with it, so that a label changes here
// alone. Every number is in the report's number field (number_field.h);
// every count (of a disk, shaft or mode) is in decimal from 1, unpadded.
namespace report_layout {

// Far beyond any report (about 1.3 KB), and a bound on what a wrong file (a
// device that never ends) makes a reader of reports read; the words that
// refuse a larger file name it in MiB.
inline constexpr std::size_t size_limit = std::size_t{1} << 20;

// A line of fixed words.
struct words_line {
    std::string_view before;
    std::string_view words;
    std::string_view after;
};

// "<name><gap>(<unit>)": a quantity and the unit its values are in.
struct unit_line {
    std::string_view before;
    std::string_view name;
    std::string_view gap; // aligns the units
    std::string_view unit;
    std::string_view after;
};
inline constexpr std::string_view unit_open = "(";
inline constexpr std::string_view unit_close = ")";

// "<label><count><after>".
struct counted_line {
    std::string_view before;
    std::string_view label;
    std::string_view after;
};

// "<label><count><equals><number><after>", the unit, if any, in `after`.
struct value_line {
    std::string_view before;
    std::string_view label;
    std::string_view equals;
    std::string_view after;
};

// "<label><count>", as the report names the quantity of a counted line:
// "omega2", "f3".
inline std::string counted_label(const value_line& line, int count) {
    return std::string(line.label) + std::to_string(count);
}

// "<number>": a number alone on its line.
struct number_line {
    std::string_view before;
    std::string_view after;
};

// The banner; the version follows its words.
inline constexpr words_line banner{"\n\n\n ", "quelmar  ver ", " \n"};
// The drawer skips these lines, whatever they say, up to the heading.
inline constexpr std::string_view credit =
    "\n By the quelmar developers \n Email:  quelmar@example.org";
inline constexpr words_line heading{"\n\n\n ", "Modal Method for Torsional Systems", " \n\n"};

inline constexpr words_line units{"\n\n ", "Units:", " \n"};
inline constexpr unit_line inertia_unit{"\n    ", "inertia", "   ", "kg m^2", " "};
inline constexpr unit_line stiffness_unit{"\n    ", "stiffness", " ", "N m/rad", " \n\n"};
inline constexpr words_line boundary_conditions{"\n ", "BC:  Free-Free", " \n"};

// The values read, in the dialogue's order: inertia 1, stiffness 1,
// inertia 2, stiffness 2, inertia 3, then inputs_end. A stiffness is counted
// by its shaft in a line that says "disk", not "shaft", on purpose: the
// reports users keep read so, and a report compared with them must too.
inline constexpr value_line inertia{"\n\n ", "Inertia of disk  ", " = ", "\n"};
inline constexpr value_line stiffness{"\n\n ", "Stiffness of disk  ", " = ", "\n"};
inline constexpr std::string_view inputs_end = "\n\n";

// The frequencies: a blank line, omega of modes 1 to 3, a blank line, f of
// modes 1 to 3, a blank line.
inline constexpr words_line frequency_heading{"\n\n ", "Natural Frequencies", " \n"};
inline constexpr std::string_view frequency_group_start = "\n";
inline constexpr value_line omega{" ", "omega", " = ", " rad/sec\n"};
inline constexpr value_line hertz{" ", "f", " = ", " Hz\n"};
inline constexpr std::string_view frequency_block_end = "\n";

// Each mode's shape: its heading, then the components of disks 1 to 3, then
// block_end. A run stopped at a zero pivot ends the report before the mode.
inline constexpr counted_line displacement_heading{"\n\n ", "Displacement Vector ", "\n"};
inline constexpr number_line component{"\n ", ""};
inline constexpr std::string_view block_end = "\n\n\n";

} // namespace report_layout

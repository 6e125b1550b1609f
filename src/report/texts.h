#pragma once

#include "report/joined_text.h"
#include "report/report_layout.h"
#include "report/version.h"
#include "streams/number_change.h"
#include "words/notes.h"

#include <string>
#include <string_view>

// The fixed texts of the console dialogue and the report file; those of the
// report are built from its layout.
namespace text {
namespace joined {
namespace layout = report_layout;
constexpr joined_text words_text(const layout::words_line& line) {
    return {line.before, line.words, line.after};
}
constexpr joined_text unit_text(const layout::unit_line& line) {
    return {line.before, line.name,          line.gap,  layout::unit_open,
            line.unit,   layout::unit_close, line.after};
}
inline constexpr joined_text title{layout::banner.before, layout::banner.words, QUELMAR_VERSION,
                                   layout::banner.after};
// The console's heading ends with one line break less than the report's.
inline constexpr joined_text console_heading{layout::heading.before, layout::heading.words, " \n"};
inline constexpr joined_text file_heading = words_text(layout::heading);
inline constexpr joined_text units = words_text(layout::units);
inline constexpr joined_text inertia_unit = unit_text(layout::inertia_unit);
inline constexpr joined_text stiffness_unit = unit_text(layout::stiffness_unit);
inline constexpr joined_text boundary_conditions = words_text(layout::boundary_conditions);
inline constexpr joined_text frequency_heading = words_text(layout::frequency_heading);
inline constexpr joined_text key_prompt{"\n\n ", words::key_prompt, "\n"};
inline constexpr joined_text frequencies_not_computed_note{"\n ", words::frequencies_not_computed,
                                                           " \n"};
} // namespace joined

inline constexpr std::string_view title = joined::title.view();
inline constexpr std::string_view credit = report_layout::credit;
inline constexpr std::string_view console_heading = joined::console_heading.view();
inline constexpr std::string_view file_heading = joined::file_heading.view();
inline constexpr std::string_view filename_prompt = "\n Enter output filename \n";
inline constexpr std::string_view file_created = "\n";
inline constexpr std::string_view units = joined::units.view();
inline constexpr std::string_view inertia_unit = joined::inertia_unit.view();
inline constexpr std::string_view stiffness_unit = joined::stiffness_unit.view();
inline constexpr std::string_view boundary_conditions = joined::boundary_conditions.view();
inline constexpr std::string_view frequency_heading = joined::frequency_heading.view();
inline constexpr std::string_view block_end = report_layout::block_end;
inline constexpr std::string_view output_file_heading = "\n\n Output file: \n";
inline constexpr std::string_view key_prompt = joined::key_prompt.view();
inline constexpr std::string_view frequencies_not_computed_note =
    joined::frequencies_not_computed_note.view();
} // namespace text

// The texts with a number in them: <disk>, <shaft>, <mode> and <row> in
// decimal with no padding, <field> in the report's number field
// (format_number), which is not printf's %12.4g: its exponent has three
// digits. The report's lines are those of report_layout.h, each with its
// line breaks; the first omega and f lines start with the blank line before
// them, the third f line ends with the one after it.
std::string inertia_prompt(int disk);                  // "\n\n Enter inertia of disk  <disk> \n"
std::string inertia_echo(int disk, double value);      // report_layout::inertia
std::string last_inertia_echo(int disk, double value); // same, then report_layout::inputs_end
std::string stiffness_prompt(int shaft);               // "\n\n Enter stiffness of shaft <shaft> \n"
std::string stiffness_echo(int shaft, double value);   // report_layout::stiffness
std::string omega1_line(double value);
std::string omega2_line(double value);
std::string omega3_line(double value);
std::string f1_line(double value);
std::string f2_line(double value);
std::string f3_line(double value);
std::string displacement_heading(int mode);          // report_layout::displacement_heading
std::string displacement_component(double value);    // report_layout::component
std::string zero_pivot_message(int row);             // "\n diagonal term  <row> <row> equals zero "
std::string output_file_line(std::string_view name); // "   <name> \n"

// Error messages of the run flow.
std::string no_filename_message();
std::string filename_too_long_message();
// A name opened by a double quote (where names may be quoted) whose line ends
// before the closing one.
std::string unclosed_quote_message();
// The reason is the system's error text, or the tool's own.
std::string cannot_create_message(std::string_view name, std::string_view reason);
std::string cannot_write_message(std::string_view name, std::string_view reason);
// The reason is the system's error text.
std::string cannot_write_console_message(std::string_view reason);
std::string cannot_read_input_message(std::string_view reason);

using typed_value = words::typed_value;

// Notes on the error stream where results would otherwise turn 0 unexplained.
std::string not_a_number_note(typed_value kind, int number);
std::string input_ended_note(typed_value kind, int number);
std::string mode_unsolved_note(int mode);
// A value read that is not the one typed, and why (never number_change::none).
std::string read_as_note(typed_value kind, int number, double value, number_change change);
// A value read below 0, taken as typed.
std::string negative_note(typed_value kind, int number, double value);
std::string mode_not_finite_note(int mode);
// A printed frequency (named as in the report: omega2, f3) beyond the largest
// double, or below the smallest normal one, where it prints as value.
std::string too_large_to_print_note(std::string_view name);
std::string too_small_to_print_note(std::string_view name, double value);
// A mode of a positive chain with a component beyond the largest double.
std::string mode_too_large_note(int mode);
std::string arguments_ignored_note();
// Why standard input that starts with a UTF-16 or UTF-32 byte-order mark is
// not read.
inline constexpr std::string_view utf16_input_reason = "it is UTF-16 text; save it as UTF-8";
inline constexpr std::string_view utf32_input_reason = "it is UTF-32 text; save it as UTF-8";
// Why a report whose file lost its last name while written counts as lost.
inline constexpr std::string_view deleted_file_reason = "it was deleted while the tool wrote it";

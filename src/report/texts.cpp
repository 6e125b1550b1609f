#include "report/texts.h"

#include "report/number_field.h"
#include "report/number_format.h"
#include "report/report_layout.h"
#include "streams/input_limits.h"

namespace {

// An integer in decimal, with no padding.
std::string decimal_text(int value) {
    return std::to_string(value);
}

std::string with_number(std::string_view before, double value, std::string_view after) {
    std::string s(before);
    s += format_number(value);
    s += after;
    return s;
}

std::string counted(std::string_view before, int count, std::string_view after) {
    std::string s(before);
    s += decimal_text(count);
    s += after;
    return s;
}

// "WHAT: REASON", framed as every message.
std::string with_reason(std::string_view what, std::string_view reason) {
    std::string s(what);
    s += ": ";
    s += reason;
    s += " \n";
    return s;
}

// A sentence of the shared words as a note on the error stream.
std::string as_note(std::string_view sentence) {
    std::string s = "\n ";
    s += sentence;
    s += " \n";
    return s;
}

// A message's words as its sentence starts, with a capital.
std::string sentence_start(std::string_view words) {
    std::string s(words);
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// A line of the report's layout with its count and number.
std::string value_text(const report_layout::value_line& line, int count, double value) {
    std::string s(line.before);
    s += line.label;
    s += decimal_text(count);
    s += line.equals;
    s += format_number(value);
    s += line.after;
    return s;
}

} // namespace

std::string inertia_prompt(int disk) {
    return counted("\n\n Enter inertia of disk  ", disk, " \n");
}
std::string inertia_echo(int disk, double value) {
    return value_text(report_layout::inertia, disk, value);
}
std::string last_inertia_echo(int disk, double value) {
    std::string s = inertia_echo(disk, value);
    s += report_layout::inputs_end;
    return s;
}
std::string stiffness_prompt(int shaft) {
    return counted("\n\n Enter stiffness of shaft ", shaft, " \n");
}
std::string stiffness_echo(int shaft, double value) {
    return value_text(report_layout::stiffness, shaft, value);
}
std::string omega1_line(double value) {
    std::string s(report_layout::frequency_group_start);
    s += value_text(report_layout::omega, 1, value);
    return s;
}
std::string omega2_line(double value) {
    return value_text(report_layout::omega, 2, value);
}
std::string omega3_line(double value) {
    return value_text(report_layout::omega, 3, value);
}
std::string f1_line(double value) {
    std::string s(report_layout::frequency_group_start);
    s += value_text(report_layout::hertz, 1, value);
    return s;
}
std::string f2_line(double value) {
    return value_text(report_layout::hertz, 2, value);
}
std::string f3_line(double value) {
    std::string s = value_text(report_layout::hertz, 3, value);
    s += report_layout::frequency_block_end;
    return s;
}
std::string displacement_heading(int mode) {
    const report_layout::counted_line& line = report_layout::displacement_heading;
    std::string s(line.before);
    s += counted(line.label, mode, line.after);
    return s;
}
std::string displacement_component(double value) {
    return with_number(report_layout::component.before, value, report_layout::component.after);
}
std::string zero_pivot_message(int row) {
    return counted(counted("\n diagonal term  ", row, " "), row, " equals zero ");
}
std::string output_file_line(std::string_view name) {
    std::string s = "   ";
    s += name;
    s += " \n";
    return s;
}

std::string no_filename_message() {
    return "\n No output filename entered \n";
}
std::string filename_too_long_message() {
    return "\n Output filename too long (at most " + std::to_string(file_name_limit) +
           " characters) \n";
}
std::string unclosed_quote_message() {
    return "\n Output filename has no closing double quote \n";
}
std::string cannot_create_message(std::string_view name, std::string_view reason) {
    return with_reason("\n Cannot create output file " + std::string(name), reason);
}
std::string cannot_write_message(std::string_view name, std::string_view reason) {
    return with_reason("\n Cannot write output file " + std::string(name), reason);
}

std::string cannot_write_console_message(std::string_view reason) {
    return with_reason("\n " + sentence_start(words::cannot_write_standard_output), reason);
}
std::string cannot_read_input_message(std::string_view reason) {
    return with_reason("\n Cannot read standard input", reason);
}

namespace {

using words::value_named;

// The same within a sentence: "the inertia of disk 2".
std::string value_in_sentence(typed_value kind, int number) {
    return counted(kind == typed_value::inertia ? "the inertia of disk "
                                                : "the stiffness of shaft ",
                   number, "");
}

} // namespace

std::string not_a_number_note(typed_value kind, int number) {
    std::string s = "\n " + value_named(kind, number) + " is ";
    s += words::not_a_number;
    s += ": taken as 0 \n";
    return s;
}
std::string input_ended_note(typed_value kind, int number) {
    return "\n Input ended before " + value_in_sentence(kind, number) +
           ": it and the later values are taken as 0 \n";
}
std::string mode_unsolved_note(int mode) {
    return as_note(words::mode_unsolved(mode));
}

namespace {

std::string read_as_reason(number_change change) {
    switch (change) {
    case number_change::cut_at_limit:
        return "it is longer than " + decimal_text(number_text_limit) +
               " characters and was cut there";
    case number_change::exponent_missing:
        return "the exponent after e is missing";
    case number_change::cut_by_character:
        return "the character after it cannot continue a number";
    case number_change::beyond_range:
        return "the typed value is beyond the range of numbers";
    case number_change::too_small:
        return "the typed value is too small to keep its digits";
    case number_change::none:
        break;
    }
    return "";
}

// The value as the report shows it, without the field's leading blanks.
std::string shown_value(double value) {
    const std::string field = format_number(value);
    return field.substr(field.find_first_not_of(' '));
}

} // namespace

std::string read_as_note(typed_value kind, int number, double value, number_change change) {
    std::string s = "\n " + value_named(kind, number) + " read as ";
    s += shown_value(value);
    return with_reason(s, read_as_reason(change));
}
std::string negative_note(typed_value kind, int number, double value) {
    return as_note(words::negative_fault(value_named(kind, number), shown_value(value)) +
                   words::computed_as_typed_end(false));
}
std::string mode_not_finite_note(int mode) {
    return as_note(words::mode_not_finite(mode));
}
std::string arguments_ignored_note() {
    return "\n quelmar takes no arguments: they are ignored \n";
}
std::string too_large_to_print_note(std::string_view name) {
    return as_note(
        words::unprintable_result(name, words::too_large_to_print, number_field::infinite_text));
}
std::string too_small_to_print_note(std::string_view name, double value) {
    std::string s = "\n ";
    s += name;
    s += " is too small to print to ";
    s += decimal_text(number_field::significant_digits);
    s += " digits: it prints as ";
    s += shown_value(value);
    s += " \n";
    return s;
}
std::string mode_too_large_note(int mode) {
    return as_note(words::mode_too_large(mode));
}

#include "report/texts.h"

#include "report/number_field.h"
#include "report/number_format.h"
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

std::string counted_number(std::string_view before, int count, double value) {
    std::string s = counted(before, count, " = ");
    s += format_number(value);
    return s;
}

} // namespace

std::string inertia_prompt(int disk) {
    return counted("\n\n Enter inertia of disk  ", disk, " \n");
}
std::string inertia_echo(int disk, double value) {
    return counted_number("\n\n Inertia of disk  ", disk, value) + "\n";
}
std::string last_inertia_echo(int disk, double value) {
    return counted_number("\n\n Inertia of disk  ", disk, value) + "\n\n\n";
}
std::string stiffness_prompt(int shaft) {
    return counted("\n\n Enter stiffness of shaft ", shaft, " \n");
}
// "Stiffness of disk", not "of shaft", on purpose: the reports users keep
// read so, and a report compared with them must too.
std::string stiffness_echo(int shaft, double value) {
    return counted_number("\n\n Stiffness of disk  ", shaft, value) + "\n";
}
std::string omega1_line(double value) {
    return with_number("\n omega1 = ", value, " rad/sec\n");
}
std::string omega2_line(double value) {
    return with_number(" omega2 = ", value, " rad/sec\n");
}
std::string omega3_line(double value) {
    return with_number(" omega3 = ", value, " rad/sec\n");
}
std::string f1_line(double value) {
    return with_number("\n f1 = ", value, " Hz\n");
}
std::string f2_line(double value) {
    return with_number(" f2 = ", value, " Hz\n");
}
std::string f3_line(double value) {
    return with_number(" f3 = ", value, " Hz\n\n");
}
std::string displacement_heading(int mode) {
    return counted("\n\n Displacement Vector ", mode, "\n");
}
std::string displacement_component(double value) {
    return with_number("\n ", value, "");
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
    return with_reason("\n Cannot write to standard output", reason);
}
std::string cannot_read_input_message(std::string_view reason) {
    return with_reason("\n Cannot read standard input", reason);
}

namespace {

// A note's typed value as a sentence starts with it: "Inertia of disk 2".
std::string value_named(typed_value kind, int number) {
    return counted(kind == typed_value::inertia ? "Inertia of disk " : "Stiffness of shaft ",
                   number, "");
}

// The same within a sentence: "the inertia of disk 2".
std::string value_in_sentence(typed_value kind, int number) {
    return counted(kind == typed_value::inertia ? "the inertia of disk "
                                                : "the stiffness of shaft ",
                   number, "");
}

} // namespace

std::string not_a_number_note(typed_value kind, int number) {
    return "\n " + value_named(kind, number) + " is not a number: taken as 0 \n";
}
std::string input_ended_note(typed_value kind, int number) {
    return "\n Input ended before " + value_in_sentence(kind, number) +
           ": it and the later values are taken as 0 \n";
}
std::string mode_unsolved_note(int mode) {
    return counted(
        "\n Mode ", mode,
        " cannot be solved: a pivot is zero or not a number; the report ends before it \n");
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
    std::string s = "\n " + value_named(kind, number) + " is negative (";
    s += shown_value(value);
    s += "): the results below are computed with it as typed and describe no real chain \n";
    return s;
}
std::string mode_not_finite_note(int mode) {
    return counted("\n Mode ", mode,
                   " could not be normalised to disk 1: some of its components are not finite \n");
}
std::string arguments_ignored_note() {
    return "\n quelmar takes no arguments: they are ignored \n";
}
std::string too_large_to_print_note(std::string_view name) {
    std::string s = "\n ";
    s += name;
    s += " is too large to print: it prints as ";
    s += number_field::infinite_text;
    s += " \n";
    return s;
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
    return counted("\n Mode ", mode,
                   " could not be normalised to disk 1: disk 1 barely moves, and some components "
                   "are too large to print \n");
}

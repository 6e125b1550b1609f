#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// A companion program's command line, read as GNU programs read theirs:
// long options as --name, --name=VALUE or --name VALUE, in any place among
// the operands; -- ends the options; - alone is an operand; --help and
// --version for every program, and /? and -? for help where the system has
// them.
// No short options: every other word that starts with - is a usage error.
namespace shell {

struct option {
    std::string_view name; // without the leading --
    bool takes_value = false;
    // The values it takes, when they are a few words; empty: any value.
    std::span<const std::string_view> choices = {};
};

enum class request {
    run,
    help,
    version,
    usage_error, // `message` says what is wrong
};

struct given_option {
    std::string_view name; // as in the option's table
    std::string value;     // empty for an option without one
};

struct command_line {
    request asked = request::run;
    std::vector<given_option> options; // in the order given
    std::vector<std::string> operands;
    // The usage error's message, every word of the command line in it shown
    // in caret form.
    std::string message;
};

// `arguments` without the program's name; `slash_question_is_help`: /? and
// -? ask for help (platform::slash_question_is_help()); `numbers_are_operands`:
// a word such as -2e5 or -.5 is an operand, so that a program of numbers
// can name it as a value out of range rather than as an unknown option.
command_line read_command_line(const std::vector<std::string>& arguments,
                               std::span<const option> options, bool slash_question_is_help,
                               bool numbers_are_operands = false);

// The usage errors a program finds in what the command line gave, each
// word in caret form. A value not among an option's choices is told by
// read_command_line, with the choices after it.
std::string invalid_argument(std::string_view value, std::string_view option_name);
std::string missing_operand(std::string_view what); // "missing <what> operand"
std::string extra_operand(std::string_view operand);

} // namespace shell

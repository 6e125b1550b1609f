#include "speeds/command_line.h"

#include "shell/options.h"

namespace speeds {

namespace {

constexpr shell::option options[] = {
    {"report", true}, {"rpm", true},   {"orders", true}, {"hz", true},
    {"margin", true}, {"sweep", true}, {"steps", true},  {"log"},
    {"csv", true},    {"intervals", true},
};

command usage_error(std::string message) {
    command c;
    c.action = command_action::usage_error;
    c.message = std::move(message);
    return c;
}

} // namespace

command read_command_line(const std::vector<std::string>& arguments,
                          bool slash_question_is_help) {
    const shell::command_line line =
        shell::read_command_line(arguments, options, slash_question_is_help);
    command c;
    switch (line.asked) {
    case shell::request::help:
        c.action = command_action::help;
        return c;
    case shell::request::version:
        c.action = command_action::version;
        return c;
    case shell::request::usage_error:
        return usage_error(line.message);
    case shell::request::run:
        break;
    }
    return c;
}

} // namespace speeds

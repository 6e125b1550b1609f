#include "platform/process.h"
#include "shell/messages.h"
#include "speeds/command_line.h"

#include <string>
#include <vector>

namespace {

constexpr shell::program program{"quelmar-speeds"};

} // namespace

int main(int argc, char** argv) {
    platform::start_process();
    const bool html_manual = platform::manual_is_html_page();
    const std::vector<std::string> arguments = platform::program_arguments(argc, argv);
    if (arguments.empty() && platform::owns_console())
        return shell::help_until_a_key(program, speeds::help_text(html_manual));
    const speeds::command c =
        speeds::read_command_line(arguments, platform::slash_question_is_help());
    switch (c.action) {
    case speeds::command_action::help:
        return shell::write_output(program, speeds::help_text(html_manual)) ? shell::done
                                                                           : shell::failed;
    case speeds::command_action::version:
        return shell::write_output(program, speeds::version_text()) ? shell::done
                                                                    : shell::failed;
    case speeds::command_action::usage_error:
        return shell::usage_error(program, c.message);
    case speeds::command_action::check:
        break;
    }
    return shell::done;
}

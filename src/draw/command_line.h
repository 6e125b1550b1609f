#pragma once

#include "draw/picture.h"

#include <string>
#include <string_view>
#include <vector>

// The drawer's command line, read by the program shell (shell/options.h).
namespace draw {

enum class command_action {
    draw,
    help,
    version,
    usage_error, // `message` says what is wrong
};

struct command {
    command_action action = command_action::draw;
    std::string report;
    std::string output; // empty: the report's name with .svg for its extension
    picture_part part = picture_part::whole;
    bool rigid_mode = true; // false with --elastic-only
    std::string message;    // every word of the command line in it in caret form
};

// The system's conventions that the command line follows, as
// platform/process.h has them; Linux's by default.
struct conventions {
    bool slash_question_is_help = false;
    std::string_view name_part_separators = "/";
    bool manual_is_html_page = false;
};

// `arguments` without the program's name.
command read_command_line(const std::vector<std::string>& arguments,
                          const conventions& system = {});

// The output's name when none is given: the report's, with .svg for the
// extension of its last part, which starts after one of `separators`.
std::string default_output(const std::string& report, std::string_view separators = "/");

// `manual_is_html_page`: names the manual as the HTML page beside the
// program.
std::string help_text(bool manual_is_html_page = false);
std::string version_text();

} // namespace draw

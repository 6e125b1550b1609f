#include "draw/command_line.h"

#include "report/version.h"
#include "shell/options.h"
#include "words/notes.h"

#include <string_view>

namespace draw {

namespace {

constexpr std::string_view parts[] = {"chain", "modes", "all"};
constexpr shell::option options[] = {{"only", true, parts}, {"elastic-only"}};

picture_part part_named(std::string_view name) {
    return name == "chain"   ? picture_part::chain
           : name == "modes" ? picture_part::modes
                             : picture_part::whole;
}

command usage_error(std::string message) {
    command c;
    c.action = command_action::usage_error;
    c.message = std::move(message);
    return c;
}

} // namespace

command read_command_line(const std::vector<std::string>& arguments, const conventions& system) {
    const shell::command_line line =
        shell::read_command_line(arguments, options, system.slash_question_is_help);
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
    for (const shell::given_option& o : line.options) {
        if (o.name == "only")
            c.part = part_named(o.value);
        else
            c.rigid_mode = false;
    }
    if (line.operands.empty())
        return usage_error(shell::missing_operand("report file"));
    if (line.operands.size() > 2)
        return usage_error(shell::extra_operand(line.operands[2]));
    c.report = line.operands[0];
    c.output = line.operands.size() == 2 ? line.operands[1]
                                         : default_output(c.report, system.name_part_separators);
    return c;
}

std::string default_output(const std::string& report, std::string_view separators) {
    // The bytes as typed, never through a path type, which on Windows would
    // take them through the ANSI code page. As std::filesystem has it: the
    // extension starts at the last dot of the last part, unless that dot
    // starts the part (".", "..", ".profile" have none).
    const std::size_t part = report.find_last_of(separators);
    const std::size_t start = part == std::string::npos ? 0 : part + 1;
    const std::string_view name = std::string_view(report).substr(start);
    std::size_t dot = name.rfind('.');
    if (name == ".." || dot == 0 || dot == std::string_view::npos)
        dot = name.size();
    return report.substr(0, start + dot) + ".svg";
}

std::string help_text(bool manual_is_html_page) {
    return "Usage: quelmar-draw [OPTION]... REPORT [OUTPUT]\n"
           "Draw the chain of a quelmar report and its three mode shapes as one SVG picture.\n"
           "\n"
           "REPORT is a report file that quelmar wrote. OUTPUT is the picture to write;\n"
           "without it, the report's name with .svg in place of its extension; - is\n"
           "standard output. An existing OUTPUT is replaced whole and keeps its\n"
           "permissions; a device or pipe is written to.\n"
           "\n"
           "      --only=PART  draw only PART of the picture: chain (the disks and shafts\n"
           "                     with their values) or modes (the mode shapes); all, the\n"
           "                     default, draws both\n"
           "      --elastic-only  leave out mode 1, the chain turning as one body\n"
           "      --help       display this help and exit\n"
           "      --version    output version information and exit\n"
           "\n"
           "Exit status is 0 when the picture is written, 1 when the report cannot be\n"
           "read or drawn or the picture cannot be written, 2 for a wrong command line.\n"
           "See " +
           std::string(manual_is_html_page ? "quelmar-draw.html" : "quelmar-draw(1)") + ".\n";
}

std::string version_text() {
    return "quelmar-draw (quelmar) " QUELMAR_VERSION "\n" + std::string(words::copyright_line) +
           "\n";
}

} // namespace draw

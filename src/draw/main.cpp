/*
 * Runs the drawing tool. It reads the command line, then reads the report whole, checks that it is
 * UTF-8, parses it, draws the picture and writes it to a file or to standard output. Each failure
 * stops with a message that names the report or the output. A report that is cut short is still
 * drawn, and a note follows the picture.
 */
#include "draw/command_line.h"
#include "draw/file_words.h"
#include "draw/picture.h"
#include "draw/report_contents.h"
#include "draw/report_encoding.h"
#include "platform/made_name.h"
#include "platform/process.h"
#include "platform/whole_file.h"
#include "report/report_layout.h"
#include "shell/messages.h"
#include "shell/shown_word.h"

#include <string>
#include <variant>
#include <vector>

namespace {

constexpr shell::program program{"quelmar-draw"};

shell::exit_status cannot_read(const std::string& report, const std::string& reason) {
    return shell::fail(program, shell::shown(report) + ": cannot read it: " + reason);
}

} // namespace

int main(int argc, char** argv) {
    platform::start_process();
    const draw::conventions system{platform::slash_question_is_help(),
                                   platform::name_part_separators(),
                                   platform::manual_is_html_page()};
    const std::vector<std::string> arguments = platform::program_arguments(argc, argv);
    // Started with no arguments in a console of its own, the tool shows its help until a key is
    // pressed.
    if (arguments.empty() && platform::owns_console())
        return shell::help_until_a_key(program, draw::help_text(system.manual_is_html_page));
    draw::command c = draw::read_command_line(arguments, system);
    switch (c.action) {
    case draw::command_action::help:
        return shell::write_output(program, draw::help_text(system.manual_is_html_page))
                   ? shell::done
                   : shell::failed;
    case draw::command_action::version:
        return shell::write_output(program, draw::version_text()) ? shell::done : shell::failed;
    case draw::command_action::usage_error:
        return shell::usage_error(program, c.message);
    case draw::command_action::draw:
        break;
    }
    // The read is bounded by the report layout's size limit, and any refusal, including a folder,
    // ends the run here with a reason.
    const platform::read_file read = platform::read_whole_file(c.report, report_layout::size_limit);
    if (read.outcome != platform::refusal::none)
        return cannot_read(c.report, draw::read_failure_reason(read));
    const draw::report_text text = draw::report_text_of(read.bytes);
    // UTF-16, UTF-32 and CR-only line ends are refused before parsing, with the words
    // encoding_reason gives.
    if (text.encoding != draw::report_encoding::utf8)
        return cannot_read(c.report, draw::encoding_reason(text.encoding));
    auto contents = draw::read_report(text.text);
    if (auto* e = std::get_if<draw::report_error>(&contents))
        return shell::fail(program, shell::shown(c.report) +
                                        (e->line > 0 ? ":" + std::to_string(e->line) : "") + ": " +
                                        e->message);
    const auto& report = std::get<draw::report_contents>(contents);
    std::string picture = draw::draw_picture(report, {c.part, c.report, c.rigid_mode});
    // "-" is standard output, where nothing else is then said.
    const platform::written_file written =
        c.output == "-" ? platform::write_standard_output(picture)
                        : platform::write_whole_file(c.output, picture, read.identity);
    if (written.outcome != platform::refusal::none)
        return shell::fail(
            program, shell::shown(platform::made_name(c.output)) +
                         ": cannot write the picture: " + draw::write_failure_reason(written));
    // Only a written file is announced as "wrote name", and a failure to say so still ends in
    // failure.
    if (!written.to_standard_output &&
        !shell::write_output(program,
                             "wrote " + shell::shown(platform::made_name(c.output)) + "\n"))
        return shell::failed;
    // Drawn all the same, from every whole value: status 0, as for any picture written.
    if (report.cut)
        shell::say(program, shell::shown(c.report) +
                                ": the report is cut short; drew the values it holds whole");
    return shell::done;
}

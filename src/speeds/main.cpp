/*
 * Runs the quelmar-speeds command. main answers help, version and usage errors at once, can
 * replace the five chain values by a report's, builds the excitations, then either checks the
 * chain or sweeps one value. Both paths write their optional SVG and CSV files first (and a sweep
 * its intervals file), passing on_output through each write to learn whether any file took
 * standard output. Only then do they decide where the summary text goes, so that text never lands
 * inside a file on standard output. A sweep's CSV is streamed in blocks made by worker threads,
 * with a progress line on standard error.
 */
#include "draw/file_words.h"
#include "draw/report_contents.h"
#include "draw/report_encoding.h"
#include "platform/process.h"
#include "platform/system_stream.h"
#include "platform/whole_file.h"
#include "report/report_layout.h"
#include "shell/messages.h"
#include "shell/shown_word.h"
#include "speeds/check_rows.h"
#include "speeds/command_line.h"
#include "speeds/design_chart.h"
#include "speeds/interference_chart.h"
#include "speeds/progress.h"
#include "speeds/sweep_rows.h"

#include <atomic>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

constexpr shell::program program{"quelmar-speeds"};
// The status for a check in which any row's verdict is not clear, as the help text states.
constexpr shell::exit_status not_clear = static_cast<shell::exit_status>(3);
// Steps a block: text of about 1 MB, and at most two blocks held at once.
constexpr std::uint64_t block_steps = 8192;

// The chain of a quelmar report, its values as printed; the status of a
// failure, or done.
shell::exit_status read_report_chain(speeds::command& c) {
    // Reading is capped at report_layout::size_limit; any refusal other than none becomes a
    // failure naming the file as shown to the user.
    const platform::read_file read = platform::read_whole_file(c.report, report_layout::size_limit);
    const std::string name = shell::shown(c.report);
    if (read.outcome != platform::refusal::none)
        return shell::fail(program, name + ": cannot read it: " + draw::read_failure_reason(read));
    const draw::report_text text = draw::report_text_of(read.bytes);
    // Only UTF-8 text is parsed; any other detected encoding fails with its reason.
    if (text.encoding != draw::report_encoding::utf8)
        return shell::fail(program,
                           name + ": cannot read it: " + draw::encoding_reason(text.encoding));
    auto contents = draw::read_report(text.text);
    // When e->line is 0 or less, the message carries no :line part.
    if (auto* e = std::get_if<draw::report_error>(&contents))
        return shell::fail(program, name + (e->line > 0 ? ":" + std::to_string(e->line) : "") +
                                        ": " + e->message);
    const auto& r = std::get<draw::report_contents>(contents);
    // The inertias and stiffnesses are interleaved in the command line's order J1 k1 J2 k2 J3, so
    // values[i] lines up with c.values.value[i] and c.value_texts[i].
    const draw::report_value* values[] = {&r.inertia[0], &r.stiffness[0], &r.inertia[1],
                                          &r.stiffness[1], &r.inertia[2]};
    for (int i = 0; i < chain_value_count; ++i) {
        const draw::report_value& v = *values[i];
        // Each value must be finite and above 0, the rule the help gives for typed values; a zero
        // or negative value fails, showing the value's text as printed.
        if (v.kind != draw::number_kind::finite || draw::sign_of(v) <= 0)
            return shell::fail(program, name + ": the report's value " + shell::shown(v.text) +
                                            " is not above 0 and finite");
        // The approximated double goes into the calculation, and the report's own text is kept to
        // echo the value as printed.
        c.values.value[static_cast<std::size_t>(i)] = draw::approximate(v);
        c.value_texts[static_cast<std::size_t>(i)] = v.text;
    }
    // This is a note, not a failure: what gets checked is the chain those printed 4-digit values
    // make.
    shell::say(program, name + ": a report holds 4-digit values; checking the chain they make");
    return shell::done;
}

// Writes text to the file named (- is standard output): done, or failed
// after saying why. on_output is set when the text went to standard output
// (- or a name of its file, such as /dev/stdout), which then carries nothing
// else.
shell::exit_status write_file(const std::string& name, const std::string& text, const char* what,
                              bool& on_output) {
    // A name of - goes straight to standard output; any other name is written whole, and the
    // platform reports back if that name was standard output after all.
    const platform::written_file written = name == "-" ? platform::write_standard_output(text)
                                                       : platform::write_whole_file(name, text, {});
    // on_output only ever turns on, so one flag passed through several writes tells whether any of
    // them used standard output.
    on_output = on_output || written.to_standard_output;
    if (written.outcome != platform::refusal::none)
        return shell::fail(program, shell::shown(name) + ": cannot write the " + what + ": " +
                                        draw::write_failure_reason(written));
    return shell::done;
}

// The rows are built once and shared by the chart, the CSV and the table. The chart is made first
// because its keys give each row the crossing number the table shows; keys stay empty without
// --svg.
shell::exit_status check(const speeds::command& c, const std::vector<speeds::excitation>& all) {
    checked_chain chain(c.values);
    const std::vector<speeds::check_row> rows = speeds::check_rows(chain, all);
    bool on_output = false;
    std::vector<int> keys;
    if (!c.svg.empty()) {
        speeds::interference_chart chart = speeds::interference_chart_of(c, chain, rows);
        if (shell::exit_status s = write_file(c.svg, chart.svg, "chart", on_output))
            return s;
        keys = std::move(chart.keys);
    }
    // Taken before the CSV write, so the chart's and the CSV's use of standard output can be told
    // apart.
    const bool chart_on_output = on_output;
    if (!c.csv.empty())
        if (shell::exit_status s =
                write_file(c.csv, speeds::check_csv(rows), "CSV file", on_output))
            return s;
    // True only when the CSV, not the chart, took standard output. For example, --svg=- with
    // --csv=FILE sends the table to standard error. --csv=- alone drops the table. Both set to -
    // also sends the table to standard error.
    const bool csv_on_output = on_output && !chart_on_output;
    const std::string table = speeds::check_table(c, chain, rows, keys);
    // Standard output that carries a file is left to it; the table goes to
    // standard error beside a chart there, and nowhere beside a CSV file.
    if (chart_on_output && !csv_on_output)
        platform::write_all(platform::standard(platform::standard_stream::error), table);
    else if (!on_output && !shell::write_output(program, table))
        return shell::failed;
    // Exit 3 whenever any verdict is not clear, even after every file was written.
    return speeds::all_clear(rows) ? shell::done : not_clear;
}

// The sweep's CSV text, block by block in order, to `put`: no block is
// made or given once put says false.
void give_sweep_csv(const sweep& s, const std::vector<speeds::excitation>& all,
                    const platform::piece_put& put) {
    // The progress line is drawn only when standard error is a console.
    const bool on_terminal =
        platform::is_console(platform::standard(platform::standard_stream::error));
    speeds::progress_line progress(s.steps, on_terminal);
    // The header is put first; if it is refused, stopped starts true and no block is made or put.
    std::atomic<bool> stopped = !put(speeds::sweep_header(s, all));
    std::uint64_t done = 0;
    // hardware_concurrency may report 0, hence at least one worker.
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    in_ordered_blocks(
        s.steps, block_steps, workers,
        [&](std::uint64_t first, std::uint64_t end, std::string& block) {
            // stopped is atomic because the making callback reads it while the putting callback
            // may set it. Once it is set, blocks are left empty rather than computed.
            if (!stopped)
                speeds::append_sweep_rows(s, all, first, end, block);
        },
        [&](const std::string& block) {
            if (stopped)
                return;
            if (!put(block)) {
                stopped = true;
                return;
            }
            // Each put block holds block_steps steps except the last: 20000 steps give 8192, 8192,
            // then min(8192, 3616) = 3616.
            done += std::min<std::uint64_t>(block_steps, s.steps - done);
            if (std::string line = progress.after(done); !line.empty())
                platform::write_all(platform::standard(platform::standard_stream::error), line);
        });
    // A progress line that was shown is blanked, so later text does not start after it.
    if (std::string clear = progress.cleared(); !clear.empty())
        platform::write_all(platform::standard(platform::standard_stream::error), clear);
}

// The sweep's CSV file, never held whole: done, or failed after saying why.
shell::exit_status write_sweep_csv(const speeds::command& c, const sweep& s,
                                   const std::vector<speeds::excitation>& all, bool& on_output) {
    // Writes to standard output piece by piece. written keeps the last piece's result, and a false
    // result stops further pieces, so it ends false after a failed write.
    if (c.csv == "-") {
        on_output = true;
        bool written = true;
        give_sweep_csv(s, all, [&](std::string_view piece) {
            return written = shell::write_output(program, piece);
        });
        return written ? shell::done : shell::failed;
    }
    // Any other name is streamed in pieces, holding at most two blocks at once, as block_steps
    // notes.
    const platform::written_file written = platform::write_whole_file_in_pieces(
        c.csv, [&](const platform::piece_put& put) { give_sweep_csv(s, all, put); }, {});
    on_output = on_output || written.to_standard_output;
    if (written.outcome != platform::refusal::none)
        return shell::fail(program, shell::shown(c.csv) + ": cannot write the CSV file: " +
                                        draw::write_failure_reason(written));
    return shell::done;
}

// The design chart, the CSV and the intervals file are written in that order, each failure ending
// the run, then the limits text; a sweep that runs exits 0 whatever its verdicts.
shell::exit_status run_sweep(const speeds::command& c, const std::vector<speeds::excitation>& all) {
    const sweep s = speeds::sweep_of(c);
    bool on_output = false;
    if (!c.svg.empty())
        if (shell::exit_status st =
                write_file(c.svg, speeds::design_chart_of(c, s, all).svg, "chart", on_output))
            return st;
    if (!c.csv.empty())
        if (shell::exit_status st = write_sweep_csv(c, s, all, on_output))
            return st;
    if (!c.intervals.empty())
        if (shell::exit_status st =
                write_file(c.intervals, speeds::intervals_csv(s, all), "intervals", on_output))
            return st;
    const std::string limits = speeds::limits_text(s, all);
    // Standard output that carries a CSV file is left to it.
    if (on_output) {
        platform::write_all(platform::standard(platform::standard_stream::error), limits);
        return shell::done;
    }
    return shell::write_output(program, limits) ? shell::done : shell::failed;
}

} // namespace

int main(int argc, char** argv) {
    platform::start_process();
    const bool html_manual = platform::manual_is_html_page();
    const std::vector<std::string> arguments = platform::program_arguments(argc, argv);
    // With no arguments and a console of its own, the program shows the help until a key is
    // pressed rather than a usage error.
    if (arguments.empty() && platform::owns_console())
        return shell::help_until_a_key(program, speeds::help_text(html_manual));
    // The platform decides whether /? counts as asking for help.
    speeds::command c = speeds::read_command_line(arguments, platform::slash_question_is_help());
    switch (c.action) {
    case speeds::command_action::help:
        return shell::write_output(program, speeds::help_text(html_manual)) ? shell::done
                                                                            : shell::failed;
    case speeds::command_action::version:
        return shell::write_output(program, speeds::version_text()) ? shell::done : shell::failed;
    case speeds::command_action::usage_error:
        return shell::usage_error(program, c.message);
    case speeds::command_action::check:
        break;
    }
    // A named report overwrites the five command-line values before anything uses them.
    if (!c.report.empty())
        if (shell::exit_status s = read_report_chain(c))
            return s;
    const std::vector<speeds::excitation> all = speeds::excitations_of(c);
    return c.sweep ? run_sweep(c, all) : check(c, all);
}

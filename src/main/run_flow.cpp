#include "main/run_flow.h"

#include "analysis/analyse_chain.h"
#include "blocks/displacement_block.h"
#include "blocks/frequency_block.h"
#include "blocks/input_block.h"
#include "dialogue/model_input.h"
#include "main/write_texts.h"
#include "platform/made_name.h"
#include "platform/process.h"
#include "platform/report_file.h"
#include "report/refusal_words.h"
#include "report/terminal_form.h"
#include "report/texts.h"
#include "streams/byte_order_mark.h"
#include "streams/file_name_reader.h"

#include <initializer_list>
#include <string>

namespace {

// The report file name as shown on `s`, the name of the file made (Windows
// drops the blanks and dots that end a name): a console gets it as the
// system read it, without raw control bytes; a pipe or file, as typed.
std::string shown_name(const run_streams& r, platform::stream s) {
    const std::string_view made = platform::made_name(r.file_name);
    return platform::is_console(s) ? terminal_form(platform::name_as_text(made))
                                   : std::string(made);
}

// Flushes and closes the report file; false after a message when any write to
// it or its close failed (delayed write errors show up only at the close), or
// when the file was deleted meanwhile.
bool report_file_closed(run_streams& r) {
    flush_sink(r.report_file);
    bool deleted = false;
    if (r.report_file.handle != platform::no_stream) {
        platform::closed_file closed = platform::close_report_file(r.report_file.handle);
        if (r.report_file.error == 0)
            r.report_file.error = closed.error;
        deleted = closed.deleted;
        r.report_file.handle = platform::no_stream;
    }
    std::string reason;
    if (r.report_file.error != 0)
        reason = platform::error_text(r.report_file.error);
    else if (deleted)
        reason = deleted_file_reason;
    else
        return true;
    put_error(r, cannot_write_message(shown_name(r, r.errors.handle), reason));
    return false;
}

// Takes the report file name from the input. False after an error message.
bool read_file_name(run_streams& r) {
    take_byte_order_mark(r.input);
    switch (read_file_name(r.input, r.file_name, platform::names_may_be_quoted())) {
    case name_read::read:
        return true;
    case name_read::none:
        put_error(r, no_filename_message());
        return false;
    case name_read::too_long:
        put_error(r, filename_too_long_message());
        return false;
    case name_read::unclosed_quote:
        put_error(r, unclosed_quote_message());
        return false;
    }
    return false;
}

// Says why the report file cannot be created.
bool refuse_report_file(run_streams& r, std::string_view reason) {
    put_error(r, cannot_create_message(shown_name(r, r.errors.handle), reason));
    return false;
}

// Creates or empties the report file at the name read. A regular file, FIFO
// or pipe that is also the input, the console or the error stream is refused,
// and so is a regular file that another process holds a lock on. False after
// an error message.
bool create_report_file(run_streams& r) {
    // The sandbox path stands in for a plain name only: one with a zero byte
    // goes to the system, which refuses it.
    const bool plain_name = r.file_name.find('\0') == std::string::npos;
    const std::string_view path = r.sandbox_report_path != nullptr && plain_name
                                      ? std::string_view(r.sandbox_report_path)
                                      : std::string_view(r.file_name);
    platform::created_file created = platform::create_report_file(path);
    if (created.outcome != platform::refusal::none)
        return refuse_report_file(
            r, refusal_reason(created.outcome, platform::error_text(created.error)));
    open_sink(r.report_file, created.file, false);
    return true;
}

// What the system's error or the input's own fault reads as.
std::string failure_reason(const stream_failure& failure) {
    switch (failure.cause) {
    case failure_cause::utf16_input:
        return std::string(utf16_input_reason);
    case failure_cause::utf32_input:
        return std::string(utf32_input_reason);
    case failure_cause::system_error:
        break;
    }
    return platform::error_text(failure.error);
}

// After what the console holds, so that it shows where it happened.
void tell_input_failure(run_streams& r, const stream_failure& failure) {
    put_error(r, cannot_read_input_message(failure_reason(failure)));
}

// A reader that has gone away is not told: nobody is left to read it. The
// console is not flushed first: it is the stream that failed.
void tell_console_failure(run_streams& r, const stream_failure& failure) {
    if (!platform::reader_gone(failure.error))
        put_text(r.errors, cannot_write_console_message(failure_reason(failure)));
}

// The report's banner, then the units on the console and in the report.
void write_headings(run_streams& r) {
    for (std::string_view t : {text::title, text::credit, text::file_heading})
        put_text(r.report_file, t);
    for (output_sink* sink : {&r.console, &r.report_file})
        for (std::string_view t : {text::units, text::inertia_unit, text::stiffness_unit})
            put_text(*sink, t);
}

} // namespace

void open_standard_streams(run_streams& r) {
    using platform::standard_stream;
    r.input.handle = platform::standard(standard_stream::input);
    const platform::stream console = platform::standard(standard_stream::output);
    open_sink(r.console, console, platform::is_console(console));
    r.input.flush_before_wait = &r.console;
    open_sink(r.errors, platform::standard(standard_stream::error), true);
    r.console.tell_failure = [&r](const stream_failure& f) { tell_console_failure(r, f); };
    r.input.tell_failure = [&r](const stream_failure& f) { tell_input_failure(r, f); };
}

bool open_report_file(run_streams& r) {
    put_text(r.console, text::filename_prompt);
    if (!read_file_name(r))
        return false;
    // Opening a FIFO waits for its reader: what the console holds shows first.
    flush_sink(r.console);
    if (!create_report_file(r))
        return false;
    put_text(r.console, text::file_created);
    return true;
}

run_end run_dialogue(run_streams& r) {
    for (std::string_view t : {text::title, text::credit, text::console_heading})
        put_text(r.console, t);
    if (!open_report_file(r))
        return run_end::stopped;
    write_headings(r);

    // Nothing reaches the report file before it is closed (the whole report
    // fits its buffer): its echo of the values can follow the reads.
    const model_as_read read = read_model(r.input, r.console, r.errors);
    put_text(r.report_file, input_block(read.chain));
    const chain_results results = analyse_chain(read.chain);
    write_texts(r, frequency_block(results));
    write_texts(r, displacement_blocks(results));

    // A zero pivot stops the run once the report is closed.
    if (!report_file_closed(r) || results.zero_pivot_row)
        return run_end::stopped;
    put_text(r.console, text::output_file_heading);
    put_text(r.console, output_file_line(shown_name(r, r.console.handle)));
    return run_end::completed;
}

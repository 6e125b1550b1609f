/*
 * Notes go to the error stream only after the console's buffered output is written.
 */
#include "streams/run_streams.h"

void put_note(output_sink& console, output_sink& errors, std::string_view text) {
    flush_sink(console);
    put_text(errors, text);
}

void put_error(run_streams& r, std::string_view text) {
    put_note(r.console, r.errors, text);
}

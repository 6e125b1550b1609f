#pragma once

#include "streams/input_stream.h"
#include "streams/output_sink.h"

#include <string>

// Everything a run reads and writes: the console input, the console output,
// the report file and the error stream for messages and notes.
struct run_streams {
    input_stream input;
    output_sink console;
    output_sink report_file;
    output_sink errors;    // written at once
    std::string file_name; // as typed
    // When set, the report file is created here instead of at the typed name,
    // so that a fuzzer can type any name and write only where it chose.
    const char* sandbox_report_path = nullptr;
};

// A message or note on `errors`, after everything `console` holds so far, so
// that it shows where it happened.
void put_note(output_sink& console, output_sink& errors, std::string_view text);
// The same on the run's error stream and console.
void put_error(run_streams& r, std::string_view text);

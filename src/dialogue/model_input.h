#pragma once

#include "analysis/disk_chain.h"
#include "streams/run_streams.h"

#include <string>
#include <vector>

// The chain as read, with the notes its reads gave.
struct model_as_read {
    disk_chain chain;
    std::vector<std::string> notes; // in the order written
};

// Asks for the five values in dialogue order, each prompt on the console
// before its read, and puts each value's note, if any, on the error stream as
// it is read, so that it shows beside its prompt.
model_as_read read_model(input_stream& input, output_sink& console, output_sink& errors);

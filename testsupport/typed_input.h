#pragma once

// Typed input from memory for the tests, the benchmarks and the fuzzers, and
// the numeric read where only the value matters.

#include "streams/input_stream.h"
#include "streams/number_reader.h"

#include <algorithm>
#include <string_view>

// An input that holds just `text`, at most one buffer's worth, and then ends.
inline void open_text_input(input_stream& in, std::string_view text) {
    in.length = std::min(text.size(), in.buffer.size());
    std::copy_n(text.data(), in.length, in.buffer.data());
    in.position = 0;
    in.ended = true;
}

// read_number without the change it tells.
inline read_outcome read_number_value(input_stream& in, double& value) {
    number_change ignored = number_change::none;
    return read_number(in, value, ignored);
}

#pragma once

#include "platform/system_stream.h"
#include "streams/stream_failure.h"

#include <array>
#include <cstddef>

struct output_sink;

// Buffered standard input, shared by the file name and the numeric reads so
// that whatever one read leaves behind is what the next one sees.
struct input_stream {
    platform::stream handle = platform::no_stream;
    std::size_t position = 0;
    std::size_t length = 0;
    bool ended = false;
    // Flushed before a read that would wait, so what the user is asked for
    // shows first even when it goes into a pipe.
    output_sink* flush_before_wait = nullptr;
    // Hears of the first failed read.
    failure_listener tell_failure;
    std::array<char, 4096> buffer{};
};

constexpr int end_of_input = -1;

// The next byte without taking it, or end_of_input; waits for input if needed.
int peek_byte(input_stream& in);
// The byte `ahead` bytes after the next one, without taking any; waits for
// input if needed. `ahead` stays small beside the buffer.
int peek_byte_at(input_stream& in, std::size_t ahead);
void take_byte(input_stream& in);
// Tells the input's failure for `cause`, as a failed read, and ends it.
void fail_input(input_stream& in, failure_cause cause);
bool is_blank_space(int c);
// Takes blank space up to the next other byte or the end of input.
void skip_blank_space(input_stream& in);

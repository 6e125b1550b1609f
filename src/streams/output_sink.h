#pragma once

#include "platform/system_stream.h"
#include "streams/stream_failure.h"

#include <array>
#include <cstddef>
#include <string_view>

// A byte stream to a system stream that writes every line break as CR LF.
// Opened immediate, it writes each text at once, otherwise in 4096-byte
// blocks; the caller chooses, the sink never checks for a console.
struct output_sink {
    platform::stream handle = platform::no_stream;
    bool immediate = false;
    std::size_t used = 0;
    platform::error_code error = 0; // of the first failed write; later writes are dropped
    // Set on the console: hears of its first failed write.
    failure_listener tell_failure;
    std::array<char, 4096> buffer{};
};

void open_sink(output_sink& sink, platform::stream handle, bool immediate);
void put_text(output_sink& sink, std::string_view text);
void flush_sink(output_sink& sink);

#pragma once

#include "platform/system_stream.h"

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
    // Set on the console: its first failed write is told there, except to a
    // reader that has gone away.
    output_sink* failures_to = nullptr;
    std::array<char, 4096> buffer{};
};

void open_sink(output_sink& sink, platform::stream handle, bool immediate);
void put_text(output_sink& sink, std::string_view text);
void flush_sink(output_sink& sink);

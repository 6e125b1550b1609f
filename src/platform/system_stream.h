#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The standard streams as the system has them, and the system's errors. One
// implementation per system (platform/posix, platform/windows), chosen by the
// build; the callers know nothing of file descriptors or handles.
namespace platform {

// An open stream: a file descriptor on POSIX, a HANDLE on Windows.
using stream = std::intptr_t;
inline constexpr stream no_stream = -1;

// A system error: errno on POSIX, GetLastError's code on Windows; 0 is none.
using error_code = long;

// The tool's own error for a write that took no byte and gave no error
// (seen only under fault injection): retried, it would never end.
inline constexpr error_code nothing_written = -1;
inline constexpr const char* nothing_written_text =
    "the system wrote none of the bytes and gave no error";

enum class standard_stream { input, output, error };

// Standard input, output or error (after start_process, which opens a closed
// one on the null device).
stream standard(standard_stream which);

// True when the stream is a console (a terminal on Linux) that a person sees.
bool is_console(stream s);

// What one read or write did: `count` bytes moved, or the error that stopped
// it. A read with count 0 and no error is the end of the input.
struct transfer {
    std::size_t count = 0;
    error_code error = 0;
};

// Reads at least one byte, up to `size`, waiting as long as that takes, also
// on a stream another program left non-blocking. A console gives what was
// typed as UTF-8 bytes.
transfer read_some(stream s, char* data, std::size_t size);

// Writes at least one byte, up to `size`, waiting as long as that takes. A
// console shows the bytes as UTF-8 text.
transfer write_some(stream s, const char* data, std::size_t size);

// Writes all of `bytes` with write_some, so that a stream another program
// left non-blocking is waited on as well: 0, or the error that stopped it.
// Every write of both programs that must take whole bytes goes through it.
error_code write_all(stream s, std::string_view bytes);

// True when a read would return at once (bytes, the end or a failure);
// never waits.
bool ready_to_read(stream s);

// True for the error of a write to a pipe whose reader has gone: not worth
// telling, as nobody is left to read the output.
bool reader_gone(error_code error);

// The system's text for the error, without a line break at its end.
std::string error_text(error_code error);

} // namespace platform

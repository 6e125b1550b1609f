#pragma once

// The start and the end of the tool's process.
namespace platform {

// Called first: what the system would otherwise do to the tool before it can
// tell a failed write (POSIX: SIGPIPE, SIGXFSZ) is turned off, and a closed
// standard stream is opened on the null device, so that the report file is
// never handed its place.
void start_process();

// Ends the process with status 1, the only status the tool has. Nothing is
// flushed here.
[[noreturn]] void end_process();

} // namespace platform

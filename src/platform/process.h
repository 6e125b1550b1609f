#pragma once

#include <string>
#include <vector>

// The start and the end of the tool's process.
namespace platform {

// Called first: what the system would otherwise do to the tool before it can
// tell a failed write (POSIX: SIGPIPE, SIGXFSZ) is turned off, and a closed
// standard stream is opened on the null device, so that the report file is
// never handed its place.
void start_process();

// The arguments the program was started with, without its own name: as
// typed on Linux; on Windows as UTF-8 text read from the wide command line,
// never from the ANSI one, which holds other characters in their place.
std::vector<std::string> program_arguments(int argc, char** argv);

// True on Windows, whose programs take /? for help, whose manuals are HTML
// pages beside them, and where a file name cannot hold a double quote: there
// a name is typed in double quotes to keep its blanks, as the system's shells
// take it. On Linux a double quote is a character of the name like any other.
bool windows_conventions();

// True when the console was the tool's own as it started (after
// start_process), made for it (on Windows, a program started from Explorer):
// it goes away with the tool, and a message that ends the run would go with
// it unread. False for a console shared with the shell or program that
// started the tool, and on Linux.
bool owns_console();

// Ends the process with status 1, the only status the tool has. Nothing is
// flushed here.
[[noreturn]] void end_process();

} // namespace platform

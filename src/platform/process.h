#pragma once

#include <string>
#include <string_view>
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

// The conventions of the system the program runs on, one function for
// each: all of them hold on Windows, none on Linux.

// A file name typed in double quotes keeps its blanks, as the system's
// shells take it (Windows, where a name cannot hold a double quote). On
// Linux a double quote is a character of the name like any other.
bool names_may_be_quoted();

// A program takes /? for help, and -? alike.
bool slash_question_is_help();

// The system drops the blanks and dots that end a name: "trail.txt " makes
// trail.txt.
bool name_ends_are_dropped();

// The characters after which a name's last part starts: "/" on Linux,
// "/\\:" on Windows (either slash, and a drive's colon).
std::string_view name_part_separators();

// A program's manual is the HTML page beside it, not a manual page.
bool manual_is_html_page();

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

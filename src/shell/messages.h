#pragma once

#include "shell/exit_status.h"

#include <string_view>

// What a companion program says on its standard streams: messages framed as
// "PROGRAM: ...", each on a line of its own, through the platform's one
// write loop, which waits on a stream that would block. A write to standard
// output that fails is told on standard error, with the system's reason.
// The words of a message that come from the command line are shown with
// shell::shown (shell/shown_word.h) before they get here.
namespace shell {

// The program as its messages name it: "quelmar-draw".
struct program {
    std::string_view name;
};

// Writes `text` to standard output; false, after saying why on standard
// error, when that fails.
bool write_output(const program& p, std::string_view text);

// "PROGRAM: <message>" and a line break on standard error; false when that
// write fails, which nothing is left to tell.
bool say(const program& p, std::string_view message);

// Says the message and gives the status of a failed run.
exit_status fail(const program& p, std::string_view message);

// Says the usage error and where the help is: status usage.
exit_status usage_error(const program& p, std::string_view message);

// Started with nothing to do on a console of its own (a double click in
// Explorer), which closes with the program: the help, held until a key is
// pressed; status usage, as for any command line that asks nothing.
exit_status help_until_a_key(const program& p, std::string_view help);

} // namespace shell

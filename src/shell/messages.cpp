/*
 * Writes a companion program's messages to its standard streams, all through put over
 * platform::write_all. framed gives say, fail and usage_error their shared "PROGRAM: " prefix and
 * closing line break. write_output tells its own failure through say, and help_until_a_key writes
 * through write_output and then waits.
 */
#include "shell/messages.h"

#include "platform/key_wait.h"
#include "platform/system_stream.h"
#include "words/notes.h"

#include <string>

namespace shell {

namespace {

std::string framed(const program& p, std::string_view message) {
    std::string s(p.name);
    s += ": ";
    s += message;
    s += '\n';
    return s;
}

platform::error_code put(platform::standard_stream which, std::string_view text) {
    return platform::write_all(platform::standard(which), text);
}

} // namespace

bool write_output(const program& p, std::string_view text) {
    const platform::error_code error = put(platform::standard_stream::output, text);
    if (error == 0)
        return true;
    // The system's error text follows the fixed words, and say adds the program's prefix, so the
    // failure is framed like every other message.
    std::string message(words::cannot_write_standard_output);
    message += ": ";
    message += platform::error_text(error);
    say(p, message);
    return false;
}

bool say(const program& p, std::string_view message) {
    return put(platform::standard_stream::error, framed(p, message)) == 0;
}

exit_status fail(const program& p, std::string_view message) {
    say(p, message);
    return failed;
}

exit_status usage_error(const program& p, std::string_view message) {
    std::string s = framed(p, message);
    s += "Try '";
    s += p.name;
    s += " --help' for more information.\n";
    // The message and the help hint go out in one write; its result is not checked, so the status
    // is usage whether or not it was shown.
    put(platform::standard_stream::error, s);
    return usage;
}

exit_status help_until_a_key(const program& p, std::string_view help) {
    std::string s(help);
    s += '\n';
    s += words::key_prompt;
    s += '\n';
    // A failed write is already told on standard error, and the wait for a key still follows it.
    write_output(p, s);
    platform::wait_for_key(platform::standard(platform::standard_stream::output));
    return usage;
}

} // namespace shell

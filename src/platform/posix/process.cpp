#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>

namespace platform {

void start_process() {
    // A pipe without a reader or a file-size limit would otherwise end the
    // tool before it can say which write failed; ignored, the write fails with
    // EPIPE or EFBIG and takes the tool's own error path.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // A closed standard descriptor would be handed to the report file, and
    // the console text would land in it.
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            open("/dev/null", O_RDWR);
}

std::vector<std::string> program_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

bool names_may_be_quoted() {
    return false;
}

bool slash_question_is_help() {
    return false;
}

bool name_ends_are_dropped() {
    return false;
}

std::string_view name_part_separators() {
    return "/";
}

bool manual_is_html_page() {
    return false;
}

// A terminal outlives the programs run in it.
bool owns_console() {
    return false;
}

void end_process() {
    std::_Exit(1);
}

} // namespace platform

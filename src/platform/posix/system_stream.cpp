#include "platform/system_stream.h"

#include "platform/posix/interrupted_call.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace platform {
namespace {

// Another program may leave a standard stream non-blocking: a read or write
// then fails with EAGAIN instead of waiting.
bool would_block(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Waits until fd is ready, or has ended or failed (the next call tells).
void wait_for(int fd, short events) {
    pollfd p{fd, events, 0};
    retry_interrupted([&] { return ::poll(&p, 1, -1); });
}

} // namespace

stream standard(standard_stream which) {
    return static_cast<int>(which);
}

bool is_console(stream s) {
    return isatty(static_cast<int>(s)) == 1;
}

transfer read_some(stream s, char* data, std::size_t size) {
    const int fd = static_cast<int>(s);
    for (;;) {
        ssize_t got = retry_interrupted([&] { return ::read(fd, data, size); });
        if (got >= 0)
            return {static_cast<std::size_t>(got), 0};
        if (would_block(errno)) {
            wait_for(fd, POLLIN);
            continue;
        }
        return {0, errno};
    }
}

transfer write_some(stream s, const char* data, std::size_t size) {
    const int fd = static_cast<int>(s);
    for (;;) {
        ssize_t done = retry_interrupted([&] { return ::write(fd, data, size); });
        if (done > 0)
            return {static_cast<std::size_t>(done), 0};
        if (done == 0)
            return {0, nothing_written};
        if (would_block(errno)) {
            wait_for(fd, POLLOUT);
            continue;
        }
        return {0, errno};
    }
}

bool ready_to_read(stream s) {
    pollfd p{static_cast<int>(s), POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
}

bool reader_gone(error_code error) {
    return error == EPIPE;
}

std::string error_text(error_code error) {
    if (error == nothing_written)
        return nothing_written_text;
    return std::strerror(static_cast<int>(error));
}

} // namespace platform

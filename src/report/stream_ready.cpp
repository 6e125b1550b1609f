#include "report/stream_ready.h"

#include <cerrno>
#include <poll.h>

namespace {

void wait_for(int fd, short events) {
    pollfd p{fd, events, 0};
    while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
}

} // namespace

bool would_block(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

void wait_until_readable(int fd) {
    wait_for(fd, POLLIN);
}

void wait_until_writable(int fd) {
    wait_for(fd, POLLOUT);
}

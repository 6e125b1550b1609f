#include "platform/posix/report_lock.h"

#include "platform/posix/interrupted_call.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace {

enum class lock_result { taken, held_elsewhere, unsupported };

struct flock whole_file(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    return range;
}

lock_result take_flock(int fd) {
    const int done = retry_interrupted([&] { return flock(fd, LOCK_EX | LOCK_NB); });
    if (done == 0)
        return lock_result::taken;
    return errno == EWOULDBLOCK ? lock_result::held_elsewhere : lock_result::unsupported;
}

// Where flock is emulated with record locks (NFS), the flock taken just
// before shows up as a record lock that this process holds.
bool record_lock_is_own(int fd) {
    struct flock probe = whole_file(F_WRLCK);
    return fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK && probe.l_pid == getpid();
}

lock_result take_record_lock(int fd) {
    struct flock range = whole_file(F_WRLCK);
    const int done = retry_interrupted([&] { return fcntl(fd, F_SETLK, &range); });
    if (done == 0)
        return lock_result::taken;
    if (errno != EACCES && errno != EAGAIN)
        return lock_result::unsupported;
    return record_lock_is_own(fd) ? lock_result::taken : lock_result::held_elsewhere;
}

} // namespace

bool lock_report_file(int fd) {
    return take_flock(fd) != lock_result::held_elsewhere &&
           take_record_lock(fd) != lock_result::held_elsewhere;
}

bool lock_file_waiting(int fd, int patience_ms) {
    constexpr int pause_ms = 10;
    for (int waited = 0;; waited += pause_ms) {
        if (lock_report_file(fd))
            return true;
        if (waited >= patience_ms)
            return false;
        const struct timespec pause = {0, pause_ms * 1000000L};
        nanosleep(&pause, nullptr);
    }
}

#include "platform/report_file.h"

#include "platform/posix/planted_link.h"
#include "platform/posix/report_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A report into one of these would overwrite, or feed into, the tool's own
// streams. Terminals and other devices are shared safely.
bool same_file_or_pipe(const struct stat& file, int fd) {
    struct stat other {};
    return (S_ISREG(file.st_mode) || S_ISFIFO(file.st_mode)) && fstat(fd, &other) == 0 &&
           other.st_dev == file.st_dev && other.st_ino == file.st_ino;
}

created_file refused(int fd, refusal outcome, error_code error = 0) {
    if (fd >= 0)
        ::close(fd);
    return {outcome, no_stream, error};
}

} // namespace

created_file create_report_file(std::string_view name) {
    // The system would cut the name at the zero byte and write elsewhere.
    if (name.find('\0') != std::string_view::npos)
        return refused(-1, refusal::system_error, EINVAL);
    const std::string path(name);
    // No O_TRUNC: the file may be the tool's own input or console, which must
    // stay intact.
    const opened_name opened =
        open_unless_planted(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (opened.outcome != refusal::none)
        return refused(-1, opened.outcome, opened.error);
    int fd = opened.fd;
    // Standard descriptors left closed (no null device to hold them) must not
    // become the report: its text would go to the console's place.
    if (fd <= 2) {
        int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
        int error = errno;
        ::close(fd);
        if (moved < 0)
            return refused(-1, refusal::system_error, error);
        fd = moved;
    }
    struct stat file {};
    if (fstat(fd, &file) == 0) {
        for (standard_stream which :
             {standard_stream::input, standard_stream::output, standard_stream::error})
            if (same_file_or_pipe(file, static_cast<int>(standard(which))))
                return refused(fd, refusal::shared);
    }
    if (S_ISREG(file.st_mode)) {
        if (!lock_report_file(fd))
            return refused(fd, refusal::locked);
        if (ftruncate(fd, 0) != 0)
            return refused(fd, refusal::system_error, errno);
    }
    return {refusal::none, fd, 0};
}

std::string name_as_text(std::string_view name) {
    return std::string(name);
}

closed_file close_report_file(stream s) {
    const int fd = static_cast<int>(s);
    closed_file closed;
    struct stat file {};
    if (fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) {
        // The file position is where the report's last byte was written.
        off_t written = lseek(fd, 0, SEEK_CUR);
        if (written >= 0 && ftruncate(fd, written) != 0)
            closed.error = errno;
        // No name left: deleted, or its folder removed, while the tool wrote
        // it. What was written into it is lost with it.
        struct stat after {};
        closed.deleted = fstat(fd, &after) == 0 && after.st_nlink == 0;
    }
    if (::close(fd) != 0 && closed.error == 0)
        closed.error = errno;
    return closed;
}

} // namespace platform

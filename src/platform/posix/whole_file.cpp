#include "platform/whole_file.h"

#include "platform/posix/interrupted_call.h"
#include "platform/posix/planted_link.h"
#include "platform/posix/report_lock.h"
#include "platform/posix/stopping_signals.h"
#include "platform/posix/temporary_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

file_identity identity_of(const struct stat& s) {
    file_identity id;
    id.volume = static_cast<std::uint64_t>(s.st_dev);
    id.number[0] = static_cast<std::uint64_t>(s.st_ino);
    id.known = true;
    return id;
}

bool same(const file_identity& a, const struct stat& b) {
    return a.known && a.volume == static_cast<std::uint64_t>(b.st_dev) &&
           a.number[0] == static_cast<std::uint64_t>(b.st_ino);
}

bool same(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

written_file failed_with(error_code error) {
    return {refusal::system_error, error, false};
}

// Writes every piece of the source to fd: 0, or the error that stopped it.
struct written_pieces {
    error_code error = 0;
    std::uint64_t size = 0;
};

written_pieces write_pieces(int fd, const piece_source& source) {
    written_pieces w;
    source([&](std::string_view piece) {
        if (w.error == 0)
            w.error = write_all(fd, piece);
        if (w.error == 0)
            w.size += piece.size();
        return w.error == 0;
    });
    return w;
}

// Closes `fd` after the bytes were written to it; delayed write errors show
// up only at the close.
written_file closed_after(int fd, error_code error) {
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? written_file{refusal::none, 0, false} : failed_with(error);
}

// How long an output written in place waits for another process's lock on
// it; another draw holds it for no more than the moment of its write.
constexpr int lock_patience_ms = 10000;

// A regular file by its open descriptor, in place, under a lock, so that
// writers to it take turns. The new bytes go over the old ones before the
// length is cut to theirs, with the stopping signals held back meanwhile:
// a signal leaves the file whole, old or new, and not even SIGKILL leaves
// it empty. It keeps its old bytes when nothing could be written.
written_file write_in_place(int fd, const piece_source& source) {
    if (!lock_file_waiting(fd, lock_patience_ms)) {
        ::close(fd);
        return {refusal::locked, 0, false};
    }
    const stopping_signals_held held;
    const written_pieces w = write_pieces(fd, source);
    error_code error = w.error;
    if (error == 0 && ftruncate(fd, static_cast<off_t>(w.size)) != 0)
        error = errno;
    return closed_after(fd, error);
}

written_file write_standard_output_in_pieces(const piece_source& source) {
    const error_code error = write_pieces(STDOUT_FILENO, source).error;
    return error == 0 ? written_file{refusal::none, 0, true}
                      : written_file{refusal::system_error, error, true};
}

// An open file that is not to be replaced: standard output's own file gets
// the bytes through standard output, which keeps its position (a shell's
// >> appends); another regular file is written in place; a device or FIFO
// as it is.
written_file write_straight(int fd, const piece_source& source, const file_identity& read_from) {
    struct stat file {};
    if (fstat(fd, &file) != 0) {
        const int error = errno;
        ::close(fd);
        return failed_with(error);
    }
    if (S_ISDIR(file.st_mode)) {
        ::close(fd);
        return {refusal::folder, 0, false};
    }
    if (same(read_from, file)) {
        ::close(fd);
        return {refusal::same_file, 0, false};
    }
    struct stat output {};
    if (fstat(STDOUT_FILENO, &output) == 0 && same(output, file)) {
        ::close(fd);
        return write_standard_output_in_pieces(source);
    }
    if (S_ISREG(file.st_mode))
        return write_in_place(fd, source);
    return closed_after(fd, write_pieces(fd, source).error);
}

// An existing regular file's owner and permissions for the new one; an owner
// this user may not give is left.
void take_owner_and_mode(int fd, const struct stat& old) {
    struct stat now {};
    if (fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
        if (fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)!fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    (void)fchmod(fd, old.st_mode & 0777);
}

// A new file's permissions: read and write for all, less the umask.
void take_new_mode(int fd) {
    const mode_t mask = umask(0);
    umask(mask);
    (void)fchmod(fd, 0666 & ~mask);
}

// The errors of a folder where this user may not make a file: an existing
// file there is then written in place.
bool not_allowed(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// The existing output opened to be written where it stands; fd -1 and why
// not when it cannot be opened or is no longer the file found.
struct opened_output {
    int fd = -1;
    written_file refused;
};

opened_output open_found(const found_name& f) {
    const int fd = retry_interrupted([&] {
        return ::openat(f.folder, f.last.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    });
    if (fd < 0)
        return {-1, failed_with(errno)};
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !same(opened, f.status)) {
        ::close(fd);
        return {-1, {refusal::changed, 0, false}};
    }
    return {fd, {}};
}

written_file write_found_in_place(const found_name& f, const piece_source& source) {
    const opened_output o = open_found(f);
    return o.fd < 0 ? o.refused : write_in_place(o.fd, source);
}

written_file replace(const found_name& f, const piece_source& source) {
    const bool existing = f.kind == found_kind::existing;
    temporary_file temporary = make_temporary_file(f.folder, f.at_root);
    if (temporary.fd < 0) {
        if (existing && not_allowed(temporary.error))
            return write_found_in_place(f, source);
        return failed_with(temporary.error);
    }
    error_code error = write_pieces(temporary.fd, source).error;
    if (error == 0 && fsync(temporary.fd) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    if (error == 0) {
        if (existing)
            take_owner_and_mode(temporary.fd, f.status);
        else
            take_new_mode(temporary.fd);
    }
    if (error != 0) {
        drop_temporary_file(temporary);
        return failed_with(error);
    }
    const temporary_outcome put = put_temporary_file(temporary, f.last, !existing);
    if (put.changed)
        return {refusal::changed, 0, false};
    // A sticky folder lets only the file's owner or the folder's replace the
    // file, which this user may still write, as a shell's > does.
    if (existing && not_allowed(put.error))
        return write_found_in_place(f, source);
    return put.error == 0 ? written_file{refusal::none, 0, false} : failed_with(put.error);
}

written_file write_once(std::string_view name, const piece_source& source,
                        const file_identity& read_from) {
    found_name f = find_unless_planted(std::string(name));
    if (f.outcome != refusal::none)
        return {f.outcome, f.error, false};
    struct folder_closer {
        int fd;
        ~folder_closer() {
            if (fd >= 0)
                ::close(fd);
        }
    } closer{f.folder};
    switch (f.kind) {
    case found_kind::folder_named:
        return {refusal::folder, 0, false};
    case found_kind::kernel_link: {
        const int fd = retry_interrupted(
            [&] { return ::openat(f.folder, f.last.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY); });
        return fd < 0 ? failed_with(errno) : write_straight(fd, source, read_from);
    }
    case found_kind::missing:
        return replace(f, source);
    case found_kind::existing:
        break;
    }
    if (S_ISDIR(f.status.st_mode))
        return {refusal::folder, 0, false};
    if (same(read_from, f.status))
        return {refusal::same_file, 0, false};
    if (!S_ISREG(f.status.st_mode) || f.status.st_nlink > 1) {
        const opened_output o = open_found(f);
        return o.fd < 0 ? o.refused : write_straight(o.fd, source, read_from);
    }
    return replace(f, source);
}

} // namespace

read_file read_whole_file(std::string_view name, std::size_t limit) {
    read_file r;
    if (name.find('\0') != std::string_view::npos) {
        r.error = EINVAL;
        return r;
    }
    const opened_name opened =
        open_unless_planted(std::string(name), O_RDONLY | O_CLOEXEC | O_NOCTTY, 0);
    r.outcome = opened.outcome;
    if (r.outcome != refusal::none) {
        r.error = opened.error;
        return r;
    }
    const int fd = opened.fd;
    struct stat file {};
    if (fstat(fd, &file) != 0) {
        r = {refusal::system_error, {}, errno, {}};
    } else if (S_ISDIR(file.st_mode)) {
        r.outcome = refusal::folder;
    } else {
        r.identity = identity_of(file);
        // One byte beyond the limit tells a file that holds more.
        r.bytes.resize(limit + 1);
        std::size_t got = 0;
        while (got < r.bytes.size()) {
            const ssize_t n = retry_interrupted(
                [&] { return ::read(fd, r.bytes.data() + got, r.bytes.size() - got); });
            if (n < 0) {
                r.outcome = refusal::system_error;
                r.error = errno;
                break;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        r.bytes.resize(got);
        if (r.outcome == refusal::none && got > limit)
            r.outcome = refusal::too_large;
    }
    ::close(fd);
    if (r.outcome != refusal::none)
        r.bytes.clear();
    return r;
}

written_file write_whole_file_in_pieces(std::string_view name, const piece_source& source,
                                        const file_identity& read_from) {
    if (name.find('\0') != std::string_view::npos)
        return failed_with(EINVAL);
    // A name that changed between its finding and its writing was taken by
    // another writer (another draw of the same picture): nothing was
    // written, and the name is found again as it is now.
    constexpr int tries = 10;
    written_file written;
    for (int t = 0; t < tries; ++t) {
        written = write_once(name, source, read_from);
        if (written.outcome != refusal::changed)
            break;
    }
    return written;
}

written_file write_whole_file(std::string_view name, std::string_view bytes,
                              const file_identity& read_from) {
    return write_whole_file_in_pieces(
        name, [bytes](const piece_put& put) { put(bytes); }, read_from);
}

written_file write_standard_output(std::string_view bytes) {
    return write_standard_output_in_pieces([bytes](const piece_put& put) { put(bytes); });
}

} // namespace platform

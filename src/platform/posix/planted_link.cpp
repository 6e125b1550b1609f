#include "platform/posix/planted_link.h"

#include "platform/posix/interrupted_call.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int open_retried(int folder, const char* name, int flags, mode_t mode) {
    return retry_interrupted([&] { return ::openat(folder, name, flags, mode); });
}

bool is_planted(const struct stat& folder, const struct stat& link) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return shared && link.st_uid != folder.st_uid && link.st_uid != geteuid();
}

} // namespace

opened_name open_unless_planted_link(const std::string& path, int flags, mode_t mode) {
    int fd = open_retried(AT_FDCWD, path.c_str(), flags | O_NOFOLLOW, mode);
    const int error = errno;
    // A link as the last component gives ELOOP, or on some kernels EACCES;
    // both come for other reasons too, and then stand.
    if (fd >= 0 || (error != ELOOP && error != EACCES))
        return {fd, fd < 0 ? error : 0, false};
    const std::size_t slash = path.rfind('/');
    const std::string folder_name = slash == std::string::npos ? "."
                                    : slash == 0               ? "/"
                                                               : path.substr(0, slash);
    const std::string link_name = slash == std::string::npos ? path : path.substr(slash + 1);
    int folder = open_retried(AT_FDCWD, folder_name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder < 0)
        return {-1, error, false};
    opened_name opened{-1, error, false};
    struct stat folder_status {};
    struct stat link_status {};
    if (!link_name.empty() && fstat(folder, &folder_status) == 0 &&
        fstatat(folder, link_name.c_str(), &link_status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(link_status.st_mode)) {
        if (is_planted(folder_status, link_status)) {
            opened.planted_link = true;
        } else {
            opened.fd = open_retried(folder, link_name.c_str(), flags, mode);
            opened.error = opened.fd < 0 ? errno : 0;
        }
    }
    ::close(folder);
    return opened;
}

#include "platform/posix/planted_link.h"

#include "platform/posix/interrupted_call.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/magic.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace {

// The kernel's limit on the links that one name may lead through.
constexpr int most_links = 40;

int open_retried(int folder, const char* name, int flags, mode_t mode = 0) {
    return retry_interrupted([&] { return ::openat(folder, name, flags, mode); });
}

// An open folder, closed when it goes out of use.
class folder_handle {
  public:
    explicit folder_handle(int fd = -1) : fd_(fd) {}
    folder_handle(const folder_handle&) = delete;
    folder_handle& operator=(const folder_handle&) = delete;
    ~folder_handle() { reset(-1); }
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

bool shared_folder(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

// A name in a shared folder that another user may have put there to
// mislead the tool: owned neither by the folder's owner nor by this user.
bool planted_in(int folder, const struct stat& name) {
    struct stat folder_status {};
    if (fstat(folder, &folder_status) != 0)
        return false;
    return shared_folder(folder_status) && name.st_uid != folder_status.st_uid &&
           name.st_uid != geteuid();
}

// /proc's links (/proc/self/fd/0) stand for open files, not for names: only
// the kernel can follow them. They are the process's own, never planted.
bool in_proc(int folder) {
    struct statfs system {};
    return fstatfs(folder, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

// The parts of `path` between slashes, last first; an empty last part when
// the path ends in a slash.
void push_parts(std::vector<std::string>& pending, std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash - start);
        if (slash == std::string_view::npos) {
            parts.emplace_back(part);
            break;
        }
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        start = slash + 1;
    }
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

opened_name failed(int error) {
    return {name_outcome::failed, -1, error};
}

// The last part of the name, where it is no link: an existing file is checked
// before it is opened, and must be the file checked; a missing one is made.
opened_name open_last(int folder, const std::string& name, const struct stat* found, int probe,
                      int flags, mode_t mode) {
    if (found == nullptr) {
        const int fd = open_retried(folder, name.c_str(), flags | O_EXCL | O_NOFOLLOW, mode);
        if (fd < 0)
            return errno == EEXIST ? opened_name{name_outcome::changed} : failed(errno);
        return {name_outcome::opened, fd, 0};
    }
    if ((S_ISREG(found->st_mode) || S_ISFIFO(found->st_mode)) && planted_in(folder, *found))
        return {S_ISREG(found->st_mode) ? name_outcome::planted_file : name_outcome::planted_fifo};
    const int fd = open_retried(folder, name.c_str(), (flags & ~O_CREAT) | O_NOFOLLOW, mode);
    if (fd < 0) {
        // Gone, or a link now, since the look.
        if (errno == ENOENT || errno == ELOOP)
            return {name_outcome::changed};
        return failed(errno);
    }
    struct stat opened {};
    struct stat probed {};
    if (fstat(fd, &opened) != 0 || fstat(probe, &probed) != 0 || opened.st_dev != probed.st_dev ||
        opened.st_ino != probed.st_ino) {
        ::close(fd);
        return {name_outcome::changed};
    }
    return {name_outcome::opened, fd, 0};
}

} // namespace

opened_name open_unless_planted(const std::string& path, int flags, mode_t mode) {
    if (path.empty())
        return failed(ENOENT);
    folder_handle folder(
        open_retried(AT_FDCWD, path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return failed(errno);
    std::vector<std::string> pending;
    push_parts(pending, path);
    int links = 0;
    while (!pending.empty()) {
        const std::string name = pending.back();
        pending.pop_back();
        const bool last = pending.empty();
        if (last && (name.empty() || name == "." || name == "..")) {
            // A folder named as the file: the system gives the reason.
            const int fd = open_retried(folder.get(), name.empty() ? "." : name.c_str(),
                                        flags | O_NOFOLLOW, mode);
            return fd < 0 ? failed(errno) : opened_name{name_outcome::opened, fd, 0};
        }
        if (name.empty() || name == ".")
            continue;
        folder_handle probe(
            open_retried(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (probe.get() < 0) {
            if (last && errno == ENOENT)
                return open_last(folder.get(), name, nullptr, -1, flags, mode);
            return failed(errno);
        }
        struct stat found {};
        if (fstat(probe.get(), &found) != 0)
            return failed(errno);
        if (S_ISLNK(found.st_mode)) {
            if (planted_in(folder.get(), found))
                return {links == 0 && last ? name_outcome::planted_link
                                           : name_outcome::planted_link_on_the_way};
            if (++links > most_links)
                return failed(ELOOP);
            if (in_proc(folder.get())) {
                if (last) {
                    const int fd = open_retried(folder.get(), name.c_str(), flags & ~O_CREAT, mode);
                    return fd < 0 ? failed(errno) : opened_name{name_outcome::opened, fd, 0};
                }
                folder.reset(
                    open_retried(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (folder.get() < 0)
                    return failed(errno);
                continue;
            }
            // The link read is the link checked: through the handle, not the
            // name.
            std::vector<char> target(PATH_MAX);
            const ssize_t size = readlinkat(probe.get(), "", target.data(), target.size());
            if (size < 0)
                return failed(errno);
            if (static_cast<std::size_t>(size) >= target.size())
                return failed(ENAMETOOLONG);
            const std::string_view to(target.data(), static_cast<std::size_t>(size));
            if (to.empty())
                return failed(ENOENT);
            if (to[0] == '/') {
                folder.reset(open_retried(AT_FDCWD, "/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (folder.get() < 0)
                    return failed(errno);
            }
            push_parts(pending, to);
            continue;
        }
        if (last)
            return open_last(folder.get(), name, &found, probe.get(), flags, mode);
        if (!S_ISDIR(found.st_mode))
            return failed(ENOTDIR);
        folder.reset(probe.release());
    }
    return failed(ENOENT);
}

#include "platform/posix/temporary_file.h"

#include "platform/posix/interrupted_call.h"
#include "platform/posix/stopping_signals.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

// The named temporary file that a stopping signal removes: set while
// those signals are held back, read only by the handler.
volatile std::sig_atomic_t armed = 0;
int armed_folder = -1;
char armed_name[64];

// Ends the process by the same signal, once the file is gone: held back
// during the handler, raised again, it acts with its default action (a core
// file too) when the handler returns.
void remove_and_stop(int signal) {
    if (armed != 0)
        unlinkat(armed_folder, armed_name, 0);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The handlers, once, for every stopping signal that still has its default
// action: one the process was started ignoring (nohup) stays ignored, and
// one with a handler of its own (a sanitizer's) keeps it.
void install_handlers() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const sigset_t stopping = stopping_signal_set();
    for (int s = 1; s < NSIG; ++s) {
        struct sigaction old {};
        if (sigismember(&stopping, s) != 1 || sigaction(s, nullptr, &old) != 0 ||
            (old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = remove_and_stop;
        // A second signal during the handler waits, and the first decides.
        action.sa_mask = stopping;
        sigaction(s, &action, nullptr);
    }
}

void arm(const temporary_file& file) {
    armed_folder = file.folder;
    std::snprintf(armed_name, sizeof armed_name, "%s", file.name.c_str());
    armed = 1;
}

// A short name of its own, so that any name the system allows can be the
// output's, and unforeseeable, so that none can be planted at it in time.
std::string random_name(bool at_root) {
    static std::random_device source;
    char name[32];
    std::snprintf(name, sizeof name, "%s.quelmar-draw-%08x", at_root ? "/" : "",
                  static_cast<unsigned>(source()));
    return name;
}

// Makes a new name `name_out` for the file: `make` makes it at a name,
// exclusively; tried again for a name another file took.
template <class Make> int take_new_name(temporary_file& file, Make make) {
    install_handlers();
    for (int tries = 0; tries < 100; ++tries) {
        stopping_signals_held held;
        std::string name = random_name(file.at_root);
        if (make(name) == 0) {
            file.name = name;
            arm(file);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

void forget_name(temporary_file& file) {
    stopping_signals_held held;
    armed = 0;
    file.name.clear();
}

void remove_name(temporary_file& file) {
    stopping_signals_held held;
    if (!file.name.empty())
        unlinkat(file.folder, file.name.c_str(), 0);
    armed = 0;
    file.name.clear();
}

// The unnamed file linked at `name`, through its /proc link (any user) or
// its descriptor (a user who may read any file).
int link_unnamed(const temporary_file& file, const std::string& name) {
    char proc_name[64];
    std::snprintf(proc_name, sizeof proc_name, "/proc/self/fd/%d", file.fd);
    if (linkat(AT_FDCWD, proc_name, file.folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return -1;
    return linkat(file.fd, "", file.folder, name.c_str(), AT_EMPTY_PATH);
}

bool closed(temporary_file& file, int& error) {
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) {
        error = errno;
        return false;
    }
    return true;
}

} // namespace

temporary_file make_temporary_file(int folder, bool at_root) {
    temporary_file file;
    file.folder = folder;
    file.at_root = at_root;
    file.fd = retry_interrupted([&] {
        return ::openat(folder, at_root ? "/" : ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    });
    if (file.fd >= 0)
        return file;
    // Not every file system has O_TMPFILE (EOPNOTSUPP); older kernels take it
    // for a folder to open (EISDIR).
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        file.error = errno;
        return file;
    }
    file.error = take_new_name(file, [&](const std::string& name) {
        file.fd = retry_interrupted([&] {
            return ::openat(folder, name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        });
        return file.fd < 0 ? -1 : 0;
    });
    return file;
}

temporary_outcome put_temporary_file(temporary_file& file, const std::string& last, bool new_name) {
    temporary_outcome out;
    if (file.name.empty()) {
        if (new_name) {
            // Linked straight at the free name: at no moment a file of its own.
            if (link_unnamed(file, last) != 0) {
                out.error = errno;
                out.changed = errno == EEXIST;
                if (out.changed)
                    out.error = 0;
            }
            int close_error = 0;
            closed(file, close_error);
            if (out.error == 0 && !out.changed && close_error != 0)
                out.error = close_error;
            return out;
        }
        out.error =
            take_new_name(file, [&](const std::string& name) { return link_unnamed(file, name); });
        if (out.error != 0) {
            int ignored = 0;
            closed(file, ignored);
            return out;
        }
    }
    if (!closed(file, out.error)) {
        remove_name(file);
        return out;
    }
    int done = -1;
    if (new_name) {
        done =
            renameat2(file.folder, file.name.c_str(), file.folder, last.c_str(), RENAME_NOREPLACE);
        // A file system without it: the name is taken, as the check found it free.
        if (done != 0 && (errno == EINVAL || errno == ENOSYS))
            done = renameat(file.folder, file.name.c_str(), file.folder, last.c_str());
    } else {
        done = renameat(file.folder, file.name.c_str(), file.folder, last.c_str());
    }
    if (done != 0) {
        out.changed = errno == EEXIST;
        out.error = out.changed ? 0 : errno;
        remove_name(file);
        return out;
    }
    forget_name(file);
    return out;
}

void drop_temporary_file(temporary_file& file) {
    int ignored = 0;
    if (file.fd >= 0)
        closed(file, ignored);
    remove_name(file);
}

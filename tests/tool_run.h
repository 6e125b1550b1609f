#pragma once

// Helpers for tests that run the built tool as a separate process.

#include "read_all.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tool_run {

// A long limit: only a broken tool comes near it, and then the test fails
// instead of hanging.
inline constexpr std::chrono::milliseconds patience{10000};

// Milliseconds until `deadline`, for poll; 0 or less once it has passed.
inline int milliseconds_left(std::chrono::steady_clock::time_point deadline) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                deadline - std::chrono::steady_clock::now())
                                .count());
}

// The words of `text`, split at blanks and tabs, as a runner's command line.
inline std::vector<std::string> blank_separated_words(std::string_view text) {
    std::vector<std::string> words;
    while (!text.empty()) {
        std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            break;
        std::size_t end = text.find_first_of(" \t", start);
        words.emplace_back(text.substr(start, end - start));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    }
    return words;
}

// The program the tests start: this build's tool, or the build named by
// QUELMAR_TOOL (a cross build), run through the blank-separated words of
// QUELMAR_TOOL_RUNNER (an emulator) when that is set, with `arguments` after
// it. Made before fork, so the child only calls exec.
class tool_command {
  public:
    explicit tool_command(const std::vector<std::string>& arguments = {}) {
        if (const char* runner = std::getenv("QUELMAR_TOOL_RUNNER"))
            words_ = blank_separated_words(runner);
        const char* tool = std::getenv("QUELMAR_TOOL");
        words_.emplace_back(tool != nullptr && *tool != '\0' ? tool : QUELMAR_BINARY);
        words_.insert(words_.end(), arguments.begin(), arguments.end());
        prepare();
    }
    // Exactly these words: the program and its arguments.
    struct words_only {};
    tool_command(words_only, std::vector<std::string> words) : words_(std::move(words)) {
        prepare();
    }
    tool_command(const tool_command&) = delete;
    tool_command& operator=(const tool_command&) = delete;

    // The program as named: the runner when there is one, else the tool.
    const std::string& program() const { return words_.front(); }

    // In the child: becomes the program, or gives the reason it cannot as an
    // errno value. Never hands the file to a shell as execvp would, so a
    // binary the kernel refuses is told as such instead of read as a script.
    int exec() const {
        bool refused = false;
        int reason = ENOENT;
        for (const std::string& candidate : candidates_) {
            execv(candidate.c_str(), argv_.data());
            reason = errno;
            if (reason == EACCES)
                refused = true;
            else if (reason != ENOENT && reason != ENOTDIR)
                return reason;
        }
        return refused ? EACCES : reason;
    }

  private:
    void prepare() {
        for (std::string& word : words_)
            argv_.push_back(word.data());
        argv_.push_back(nullptr);
        const std::string& name = words_.front();
        if (name.find('/') != std::string::npos) {
            candidates_.push_back(name);
            return;
        }
        const char* path = std::getenv("PATH");
        std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
        for (;;) {
            std::size_t colon = folders.find(':');
            std::string_view folder = folders.substr(0, colon);
            candidates_.push_back((folder.empty() ? std::string(".") : std::string(folder)) + "/" +
                                  name);
            if (colon == std::string_view::npos)
                break;
            folders.remove_prefix(colon + 1);
        }
    }

    std::vector<std::string> words_;
    std::vector<char*> argv_;
    std::vector<std::string> candidates_;
};

// In a child about to start a program: every signal at its default action
// and none blocked, as a shell that ignores nothing gives them. A runner
// started under nohup, or by a script after trap "" INT, passes its ignored
// signals on, and the programs rightly keep a signal ignored that was
// ignored at their start. Only calls that are safe after fork.
inline void reset_signals() {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    for (int s = 1; s < NSIG; ++s)
        sigaction(s, &default_action, nullptr); // fails harmlessly for KILL, STOP
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Tells the parent whether its child became the program. The child reports
// a failed step through a pipe that its exec closes; the parent reads that
// pipe, so it learns of a failure at once and never waits on a tool that
// never started.
class start_watch {
  public:
    start_watch() {
        if (pipe2(fds_, O_CLOEXEC) != 0)
            fds_[0] = fds_[1] = -1;
    }
    ~start_watch() {
        for (int fd : fds_)
            if (fd >= 0)
                close(fd);
    }
    start_watch(const start_watch&) = delete;
    start_watch& operator=(const start_watch&) = delete;

    // In the child: ends it, after telling the parent what failed and why.
    [[noreturn]] void fail(const char* step, int reason) const {
        failure f{};
        std::snprintf(f.step, sizeof f.step, "%s", step);
        f.reason = reason;
        if (write(fds_[1], &f, sizeof f) != static_cast<ssize_t>(sizeof f))
            _exit(127);
        _exit(127);
    }
    // In the child: runs `step` and ends the child when it fails.
    void check(bool done, const char* step) const {
        if (!done)
            fail(step, errno);
    }
    // In the child: becomes the program or ends, having said why.
    [[noreturn]] void exec(const tool_command& command) const { fail("exec", command.exec()); }
    // In a process between the parent and the tool: it must not hold the
    // pipe open while the tool runs.
    void leave() {
        if (fds_[1] >= 0)
            close(fds_[1]);
        fds_[1] = -1;
    }

    // In the parent: success once the child has become the program. On a
    // failure or at the time limit the child is ended and waited for.
    testing::AssertionResult started(pid_t pid, const tool_command& command) {
        leave();
        if (pid <= 0)
            return testing::AssertionFailure() << "could not fork the tool's process";
        if (fds_[0] < 0)
            return testing::AssertionFailure() << "could not make the start pipe";
        failure f{};
        std::size_t got = 0;
        auto deadline = std::chrono::steady_clock::now() + patience;
        while (got < sizeof f) {
            int left = milliseconds_left(deadline);
            pollfd p{fds_[0], POLLIN, 0};
            if (left <= 0 || poll(&p, 1, left) <= 0) {
                end_child(pid);
                return testing::AssertionFailure() << "waited " << patience.count() << " ms for "
                                                   << command.program() << " to start";
            }
            ssize_t n = read(fds_[0], reinterpret_cast<char*>(&f) + got, sizeof f - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (got == 0)
            return testing::AssertionSuccess();
        end_child(pid);
        if (got < sizeof f)
            return testing::AssertionFailure() << "the tool's process ended before its start";
        if (std::string_view(f.step) == "exec")
            return testing::AssertionFailure()
                   << "could not start " << command.program() << ": " << std::strerror(f.reason);
        return testing::AssertionFailure() << "could not start " << command.program() << ": "
                                           << f.step << ": " << std::strerror(f.reason);
    }

  private:
    struct failure {
        char step[32];
        int reason;
    };
    static void end_child(pid_t pid) {
        kill(pid, SIGKILL);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

    int fds_[2] = {-1, -1};
};

// A fresh folder under the temporary folder, removed with its contents.
class temp_folder {
  public:
    temp_folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quelmar-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error(
                "mkdtemp", pattern, std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~temp_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The whole file as bytes; nullopt when it cannot be opened.
inline std::optional<std::string> read_file(const std::filesystem::path& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string all = read_all(fd);
    close(fd);
    return all;
}

inline void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// True when QUELMAR_TOOL_SYSTEM says the tool is a Windows build (run under
// wine): its reasons for a failure are the system's own texts, not Linux's.
inline bool tool_has_other_system_texts() {
    const char* system = std::getenv("QUELMAR_TOOL_SYSTEM");
    return system != nullptr && std::string_view(system) == "windows";
}

// True when QUELMAR_TOOL_SYSTEM says the tool is a Windows build, run under
// wine on this host.
inline bool tool_is_windows_build() {
    const char* system = std::getenv("QUELMAR_TOOL_SYSTEM");
    return system != nullptr && std::string_view(system) == "windows";
}

// Messages and notes as compared: for a tool with other system texts, each
// system REASON in "Cannot ...: REASON " becomes "<reason>", so that a test
// checks it is there, on its line, but not its words. The tool's own reasons
// stay as they are.
inline std::string with_system_reasons_masked(std::string text) {
    if (!tool_has_other_system_texts())
        return text;
    constexpr std::string_view own[] = {
        "it is also standard input, output or error", "another process holds a lock on it",
        "it was deleted while the tool wrote it", "it is UTF-16 text; save it as UTF-8"};
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        std::size_t colon = line.rfind(": ");
        if (line.starts_with(" Cannot ") && line.ends_with(" ") && colon != std::string::npos) {
            std::string_view reason = line.substr(colon + 2, line.size() - colon - 3);
            bool is_own = false;
            for (std::string_view o : own)
                is_own = is_own || reason == o;
            if (!is_own && !reason.empty()) {
                text.replace(start + colon + 2, reason.size(), "<reason>");
                end = start + colon + 2 + std::string_view("<reason>").size() + 1;
            }
        }
        start = end + 2;
    }
    return text;
}

// A stored expected output; a missing one fails the test.
inline std::string golden(std::string_view name) {
    std::filesystem::path path = std::filesystem::path(QUELMAR_GOLDEN_DIR) / name;
    std::optional<std::string> bytes = read_file(path);
    if (!bytes) {
        ADD_FAILURE() << "missing golden file " << path;
        return {};
    }
    return *bytes;
}

// True, with `seen` moved past it, when `text` stands in `buffer` after `seen`.
inline bool take_match(const std::string& buffer, std::size_t& seen, std::string_view text) {
    std::size_t at = buffer.find(text, seen);
    if (at == std::string::npos)
        return false;
    seen = at + text.size();
    return true;
}

// Where the tool's standard error goes.
enum class error_stream {
    separate,
    merged, // into standard output, so the order of the two shows
};

// Creates or empties `path` for the tool to write; `flags` O_TRUNC or O_APPEND.
inline int open_for_writing(const std::filesystem::path& path, int flags = O_TRUNC) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0600);
}

// The tool's standard input, output and error, opened by the test.
struct standard_fds {
    int in;
    int out;
    int err;
};

// Starts `program` in `folder` on `fds`, in a new session: without a
// controlling terminal the tool's final key wait ends at once.
// `file_size_limit`, when given, caps every file it writes. A program that
// cannot start fails the test with the reason and gives -1.
inline pid_t start_program(const std::filesystem::path& folder, standard_fds fds,
                           const tool_command& program, rlim_t file_size_limit = RLIM_INFINITY) {
    const std::string cwd = folder.string();
    start_watch watch;
    pid_t pid = fork();
    if (pid == 0) {
        reset_signals();
        setsid();
        const rlimit limit{file_size_limit, file_size_limit};
        watch.check(chdir(cwd.c_str()) == 0, "chdir");
        watch.check(file_size_limit == RLIM_INFINITY || setrlimit(RLIMIT_FSIZE, &limit) == 0,
                    "setrlimit");
        watch.check(dup2(fds.in, 0) == 0 && dup2(fds.out, 1) == 1 && dup2(fds.err, 2) == 2, "dup2");
        watch.exec(program);
    }
    testing::AssertionResult started = watch.started(pid, program);
    if (!started) {
        ADD_FAILURE() << started.message();
        return -1;
    }
    return pid;
}

// The tool under test, as start_program starts it; `arguments` follow its name.
inline pid_t start_tool(const std::filesystem::path& folder, standard_fds fds,
                        rlim_t file_size_limit = RLIM_INFINITY,
                        const std::vector<std::string>& arguments = {}) {
    const tool_command tool(arguments);
    return start_program(folder, fds, tool, file_size_limit);
}

// Waits for the child to end; after `limit` it is killed and nullopt returned.
// A pid from a failed start gives nullopt at once (-1 would mean every child,
// and every process to kill).
inline std::optional<int> wait_for_exit(pid_t pid, std::chrono::milliseconds limit = patience) {
    if (pid <= 0)
        return std::nullopt;
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return status;
        if (done < 0 && errno != EINTR)
            return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        poll(nullptr, 0, 5);
    }
}

// Reads `fd` to its end, or until `deadline`: nullopt then, with what came
// so far in `got`.
inline std::optional<std::string>
read_to_end(int fd, std::chrono::steady_clock::time_point deadline, std::string& got) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int left = milliseconds_left(deadline);
        if (left <= 0 || poll(&p, 1, left) <= 0)
            return std::nullopt;
        char bytes[4096];
        ssize_t n = read(fd, bytes, sizeof bytes);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return got;
        got.append(bytes, static_cast<std::size_t>(n));
    }
}

// Reads fd into `shown` until `text` has come after `seen`, or fd ends, or the
// deadline passes.
inline testing::AssertionResult read_until(int fd, std::string& shown, std::size_t& seen,
                                           std::string_view text,
                                           std::chrono::steady_clock::time_point deadline) {
    while (!take_match(shown, seen, text)) {
        pollfd p{fd, POLLIN, 0};
        int left = milliseconds_left(deadline);
        char bytes[4096];
        ssize_t got = 0;
        if (left <= 0 || poll(&p, 1, left) <= 0 || (got = read(fd, bytes, sizeof bytes)) <= 0)
            return testing::AssertionFailure()
                   << "\"" << text << "\" did not come; after the last match came \""
                   << shown.substr(seen) << "\"";
        shown.append(bytes, static_cast<std::size_t>(got));
    }
    return testing::AssertionSuccess();
}

// Opens the FIFO at `path` for reading once a writer has opened it, as a
// blocking open would, but gives up at the time limit: the open is then
// released by opening the other end here. -1 on failure or at the limit.
inline int open_fifo_reader(const std::filesystem::path& path,
                            std::chrono::milliseconds limit = patience) {
    auto opened =
        std::async(std::launch::async, [path] { return open(path.c_str(), O_RDONLY | O_CLOEXEC); });
    if (opened.wait_for(limit) == std::future_status::ready)
        return opened.get();
    int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    int reader = opened.get();
    if (reader >= 0)
        close(reader);
    if (writer >= 0)
        close(writer);
    return -1;
}

// A started tool, killed when the test ends before it does.
struct tool_process {
    pid_t pid = -1;
    bool ended = false;
    ~tool_process() {
        if (pid > 0 && !ended) {
            kill(pid, SIGKILL);
            wait_for_exit(pid);
        }
    }
};

struct run_result {
    std::optional<int> status;
    std::string out;
    std::string err; // empty when merged into out
};

// Runs the tool in `folder` with `input` as its standard input from a file,
// and its output and errors into files; `arguments` follow its name.
inline run_result run_tool(const std::filesystem::path& folder, std::string_view input,
                           error_stream errors, const std::vector<std::string>& arguments = {}) {
    temp_folder io;
    const std::filesystem::path in_path = io.path() / "in";
    const std::filesystem::path out_path = io.path() / "out";
    const std::filesystem::path err_path = io.path() / "err";
    write_file(in_path, input);

    int in = open(in_path.c_str(), O_RDONLY | O_CLOEXEC);
    int out = open_for_writing(out_path);
    int err = errors == error_stream::merged ? out : open_for_writing(err_path);
    run_result result;
    if (in < 0 || out < 0 || err < 0) {
        ADD_FAILURE() << "cannot open the tool's standard streams";
        return result;
    }
    result.status = wait_for_exit(start_tool(folder, {in, out, err}, RLIM_INFINITY, arguments));
    close(in);
    close(out);
    if (err != out)
        close(err);
    result.out = read_file(out_path).value_or("");
    result.err = read_file(err_path).value_or("");
    return result;
}

// Passes when the process ended through exit with `code`, not by a signal.
inline testing::AssertionResult exited_with(std::optional<int> status, int code) {
    if (!status)
        return testing::AssertionFailure() << "the tool did not end and was killed";
    if (WIFSIGNALED(*status))
        return testing::AssertionFailure() << "killed by signal " << WTERMSIG(*status);
    if (!WIFEXITED(*status))
        return testing::AssertionFailure() << "ended with wait status " << *status;
    if (WEXITSTATUS(*status) != code)
        return testing::AssertionFailure() << "exit status " << WEXITSTATUS(*status);
    return testing::AssertionSuccess();
}

} // namespace tool_run

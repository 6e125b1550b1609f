// What the tool says when its own streams fail, and when it is given
// arguments it does not take: a word on standard error, and the run goes on
// as far as it can.

#include "tool_run.h"
#include "traced_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <ostream>
#include <pty.h>
#include <sched.h>
#include <string>
#include <string_view>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tool_run::golden;
using tool_run::read_file;
using tool_run::temp_folder;
// System reasons compare by presence for a tool with other system texts.
const auto masked = tool_run::with_system_reasons_masked;

const std::string typical_input = "report.txt 2 1000 4 3000 1\n";

using tool_run::open_for_writing;

// The typical run's input as a file "in" in `io`, and new files "out" and
// "err" there: the three descriptors a run takes, -1 where one failed.
tool_run::standard_fds typical_run_files(const fs::path& io,
                                         const std::string& input = typical_input) {
    tool_run::write_file(io / "in", input);
    return {open((io / "in").c_str(), O_RDONLY | O_CLOEXEC), open_for_writing(io / "out"),
            open_for_writing(io / "err")};
}

// Runs the tool in `folder` on the given descriptors, which the caller closes.
std::optional<int> run_on(const fs::path& folder, tool_run::standard_fds fds,
                          rlim_t file_size_limit = RLIM_INFINITY) {
    return tool_run::wait_for_exit(tool_run::start_tool(folder, fds, file_size_limit));
}

struct arguments_case {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const arguments_case& c, std::ostream* os) {
    *os << c.name;
}

class Arguments : public testing::TestWithParam<arguments_case> {};

TEST_P(Arguments, AreToldBeforeTheBannerAndIgnored) {
    const std::string note = "\r\n quelmar takes no arguments: they are ignored \r\n";
    for (tool_run::error_stream how :
         {tool_run::error_stream::separate, tool_run::error_stream::merged}) {
        bool merged = how == tool_run::error_stream::merged;
        SCOPED_TRACE(merged ? "errors into standard output" : "separate streams");
        temp_folder folder;
        tool_run::run_result r =
            tool_run::run_tool(folder.path(), typical_input, how, GetParam().arguments);

        EXPECT_TRUE(tool_run::exited_with(r.status, 1));
        if (merged) {
            EXPECT_EQ(r.out, note + golden("typical_run.out"));
        } else {
            EXPECT_EQ(r.out, golden("typical_run.out"));
            EXPECT_EQ(r.err, note);
        }
        EXPECT_EQ(read_file(folder.path() / "report.txt"), golden("typical_run.report"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Arguments,
                         testing::Values(arguments_case{"Help", {"--help"}},
                                         arguments_case{"ReportName", {"report.txt"}},
                                         arguments_case{"Several", {"-", "2", "1000"}}),
                         [](const testing::TestParamInfo<arguments_case>& info) {
                             return std::string(info.param.name);
                         });

enum class console_kind {
    full_device,   // /dev/full: every write fails
    file_at_limit, // a file already as long as the file-size limit allows
};

struct console_case {
    const char* name;
    console_kind kind;
    std::string input;
    std::string reason;
    const char* later_errors; // golden of what standard error gets after; nullptr: nothing
    const char* report;       // golden
};

void PrintTo(const console_case& c, std::ostream* os) {
    *os << c.name;
}

class ConsoleCannotBeWritten : public testing::TestWithParam<console_case> {};

TEST_P(ConsoleCannotBeWritten, IsToldOnceAndTheReportIsCompleted) {
    const console_case& c = GetParam();
    // Room for the report, none for more console text.
    constexpr rlim_t limit = 2000;
    ASSERT_LT(golden(c.report).size(), limit);
    temp_folder folder;
    temp_folder io;
    tool_run::write_file(io.path() / "in", c.input);
    int out = -1;
    if (c.kind == console_kind::full_device) {
        out = open("/dev/full", O_WRONLY | O_CLOEXEC);
    } else {
        tool_run::write_file(io.path() / "out", std::string(limit, '-'));
        out = open_for_writing(io.path() / "out", O_APPEND);
    }
    int in = open((io.path() / "in").c_str(), O_RDONLY | O_CLOEXEC);
    int err = open_for_writing(io.path() / "err");
    ASSERT_TRUE(in >= 0 && out >= 0 && err >= 0);

    std::optional<int> status = run_on(folder.path(), {in, out, err}, limit);
    for (int fd : {in, out, err})
        close(fd);

    EXPECT_TRUE(tool_run::exited_with(status, 1));
    const std::string later = c.later_errors != nullptr ? golden(c.later_errors) : "";
    EXPECT_EQ(masked(read_file(io.path() / "err").value_or("<no file>")),
              masked("\r\n Cannot write to standard output: " + c.reason + " \r\n" + later));
    EXPECT_EQ(read_file(folder.path() / "report.txt"), golden(c.report));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleCannotBeWritten,
    testing::Values(console_case{"FullDevice", console_kind::full_device, typical_input,
                                 "No space left on device", nullptr, "typical_run.report"},
                    // The console fails at the first note, which follows the message.
                    console_case{"FullDeviceWithNotes", console_kind::full_device,
                                 "report.txt\nx\n", "No space left on device",
                                 "not_a_number_run.err", "zero_pivot.report"},
                    console_case{"FileSizeLimit", console_kind::file_at_limit, typical_input,
                                 "File too large", nullptr, "typical_run.report"}),
    [](const testing::TestParamInfo<console_case>& info) { return std::string(info.param.name); });

TEST(InputCannotBeRead, AFolderIsToldBeforeTheMissingName) {
    temp_folder folder;
    temp_folder io;
    int in = open(io.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int out = open_for_writing(io.path() / "out");
    int err = open_for_writing(io.path() / "err");
    ASSERT_TRUE(in >= 0 && out >= 0 && err >= 0);

    std::optional<int> status = run_on(folder.path(), {in, out, err});
    for (int fd : {in, out, err})
        close(fd);

    EXPECT_TRUE(tool_run::exited_with(status, 1));
    EXPECT_EQ(read_file(io.path() / "out"), golden("filename_prompt.out"));
    EXPECT_EQ(
        masked(read_file(io.path() / "err").value_or("<no file>")),
        masked("\r\n Cannot read standard input: Is a directory \r\n" + golden("no_filename.err")));
}

// Both streams into one file, as `quelmar < folder > out 2>&1` gives them:
// the message follows the prompt that was waiting when the read failed.
TEST(InputCannotBeRead, AFolderIsToldAfterThePromptInOneFile) {
    temp_folder folder;
    temp_folder io;
    int in = open(io.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int out = open_for_writing(io.path() / "out");
    ASSERT_TRUE(in >= 0 && out >= 0);

    std::optional<int> status = run_on(folder.path(), {in, out, out});
    close(in);
    close(out);

    EXPECT_TRUE(tool_run::exited_with(status, 1));
    EXPECT_EQ(masked(read_file(io.path() / "out").value_or("<no file>")),
              masked(golden("filename_prompt.out") +
                     "\r\n Cannot read standard input: Is a directory \r\n" +
                     golden("no_filename.err")));
}

// The controlling side of a pseudo-terminal whose other side has closed:
// what was written before comes first, then every read fails with EIO.
TEST(InputCannotBeRead, AnErrorInMidDialogueIsToldBeforeTheEnd) {
    temp_folder folder;
    temp_folder io;
    int master = -1;
    int other_side = -1;
    ASSERT_EQ(openpty(&master, &other_side, nullptr, nullptr, nullptr), 0);
    const std::string typed = "report.txt 2 1000\n";
    ASSERT_EQ(write(other_side, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    close(other_side);
    int out = open_for_writing(io.path() / "out");
    int err = open_for_writing(io.path() / "err");
    ASSERT_TRUE(out >= 0 && err >= 0);

    std::optional<int> status = run_on(folder.path(), {master, out, err});
    for (int fd : {master, out, err})
        close(fd);

    EXPECT_TRUE(tool_run::exited_with(status, 1));
    const std::string errors = masked(read_file(io.path() / "err").value_or(""));
    const std::string expected_start = masked(
        "\r\n Cannot read standard input: Input/output error \r\n"
        "\r\n Input ended before the inertia of disk 2: it and the later values are taken as 0 "
        "\r\n");
    EXPECT_EQ(errors.substr(0, expected_start.size()), expected_start);
    EXPECT_EQ(errors.find("Cannot read", expected_start.size()), std::string::npos)
        << "told more than once";
}

// strace, as a command line that runs the tool with every write to `path`
// returning 0 without an error, as only fault injection makes it.
std::vector<std::string> writes_taking_nothing(const fs::path& path, const std::string& tool) {
    return {"strace",      "-f", "-o",          "/dev/null", "-P",
            path.string(), "-e", "trace=write", "-e",        "inject=write:retval=0",
            tool};
}

enum class taking_nothing { console, report };

struct taking_nothing_case {
    const char* name;
    taking_nothing which;
    const char* out;    // golden; nullptr: nothing
    std::string err;    // "NAME" stands for the reason
    const char* report; // golden; nullptr: empty
};

void PrintTo(const taking_nothing_case& c, std::ostream* os) {
    *os << c.name;
}

class WriteTakingNothing : public testing::TestWithParam<taking_nothing_case> {};

// A write that returns 0 and no error, retried, would spin for ever.
TEST_P(WriteTakingNothing, IsAFailedWrite) {
    const taking_nothing_case& c = GetParam();
    if (std::string why = traced_tool::why_not_traced(); !why.empty())
        GTEST_SKIP() << why;
    const std::string tool = traced_tool::tool_path();
    temp_folder folder;
    temp_folder io;
    const auto [in, out, err] = typical_run_files(io.path());
    ASSERT_TRUE(in >= 0 && out >= 0 && err >= 0);
    const fs::path target =
        c.which == taking_nothing::console ? io.path() / "out" : folder.path() / "report.txt";
    const tool_run::tool_command traced(tool_run::tool_command::words_only{},
                                        writes_taking_nothing(target, tool));

    std::optional<int> status = tool_run::wait_for_exit(
        tool_run::start_program(folder.path(), {in, out, err}, traced, RLIM_INFINITY));
    for (int fd : {in, out, err})
        close(fd);

    ASSERT_TRUE(status.has_value()) << "the tool did not end while its writes took nothing";
    EXPECT_TRUE(tool_run::exited_with(status, 1));
    EXPECT_EQ(read_file(io.path() / "out"), c.out != nullptr ? golden(c.out) : "");
    EXPECT_EQ(read_file(io.path() / "err"), c.err);
    EXPECT_EQ(read_file(folder.path() / "report.txt"), c.report != nullptr ? golden(c.report) : "");
}

const std::string nothing_written = "the system wrote none of the bytes and gave no error";

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteTakingNothing,
    testing::Values(
        taking_nothing_case{"Console", taking_nothing::console, nullptr,
                            "\r\n Cannot write to standard output: " + nothing_written + " \r\n",
                            "typical_run.report"},
        taking_nothing_case{
            "ReportFile", taking_nothing::report, "typical_run_without_closing.out",
            "\r\n Cannot write output file report.txt: " + nothing_written + " \r\n", nullptr}),
    [](const testing::TestParamInfo<taking_nothing_case>& info) {
        return std::string(info.param.name);
    });

// A standard stream left closed where /dev holds no null device to open in
// its place (a container): the report must not take that descriptor, also
// where the folder handles of a longer name have come and gone before it.
struct closed_stream_case {
    const char* name;
    int closed;         // 1 or 2
    const char* report; // its name in the run's folder
    bool absolute;      // typed as its absolute path, not from the run's folder
    const char* out;    // golden; nullptr: no file
    std::string err;
};

void PrintTo(const closed_stream_case& c, std::ostream* os) {
    *os << c.name;
}

class WithoutNullDevice : public testing::TestWithParam<closed_stream_case> {};

TEST_P(WithoutNullDevice, AClosedStandardStreamIsNotTheReport) {
    const closed_stream_case& c = GetParam();
    temp_folder folder;
    temp_folder io;
    const fs::path report = folder.path() / c.report;
    fs::create_directories(report.parent_path());
    const std::string typed = c.absolute ? report.string() : c.report;
    const auto [in, out, err] =
        typical_run_files(io.path(), typed + typical_input.substr(typical_input.find(' ')));
    ASSERT_TRUE(in >= 0 && out >= 0 && err >= 0);
    const tool_run::tool_command tool;
    const std::string cwd = folder.path().string();

    tool_run::start_watch watch;
    pid_t pid = fork();
    if (pid == 0) {
        tool_run::reset_signals();
        setsid();
        // An empty /dev seen by the tool alone: a mount namespace of its own,
        // whose mounts do not reach the rest of the machine.
        watch.check(unshare(CLONE_NEWNS) == 0, "unshare");
        watch.check(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0, "mount");
        watch.check(mount("none", "/dev", "tmpfs", 0, nullptr) == 0, "mount");
        watch.check(chdir(cwd.c_str()) == 0, "chdir");
        watch.check(dup2(in, 0) == 0 && dup2(out, 1) == 1 && dup2(err, 2) == 2, "dup2");
        close(c.closed);
        watch.exec(tool);
    }
    testing::AssertionResult started = watch.started(pid, tool);
    for (int fd : {in, out, err})
        close(fd);
    if (!started && (std::string_view(started.message()).find(": unshare: ") != std::string::npos ||
                     std::string_view(started.message()).find(": mount: ") != std::string::npos))
        GTEST_SKIP() << "no mount namespace with an empty /dev here: " << started.message();
    ASSERT_TRUE(started);
    std::optional<int> status = tool_run::wait_for_exit(pid);

    std::string expected_out = c.out != nullptr ? golden(c.out) : "";
    if (const std::size_t at = expected_out.find("   report.txt "); at != std::string::npos)
        expected_out.replace(at + 3, 10, typed);
    EXPECT_TRUE(tool_run::exited_with(status, 1));
    EXPECT_EQ(read_file(io.path() / "out"), expected_out);
    EXPECT_EQ(read_file(io.path() / "err"), c.err);
    EXPECT_EQ(read_file(report), golden("typical_run.report"));
}

// The report takes the lowest free descriptor once the folder handles that
// led to it are closed: with a name one or two folders deeper, by either
// way of naming it, one of them leaves it descriptor 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutNullDevice,
    testing::Values(
        closed_stream_case{"StandardOutput", 1, "report.txt", false, nullptr,
                           "\r\n Cannot write to standard output: Bad file descriptor \r\n"},
        closed_stream_case{"StandardError", 2, "report.txt", false, "typical_run.out", ""},
        closed_stream_case{"StandardErrorReportInAFolder", 2, "a/report.txt", false,
                           "typical_run.out", ""},
        closed_stream_case{"StandardErrorReportByAbsolutePath", 2, "report.txt", true,
                           "typical_run.out", ""},
        closed_stream_case{"StandardErrorReportByAbsolutePathInAFolder", 2, "a/report.txt", true,
                           "typical_run.out", ""}),
    [](const testing::TestParamInfo<closed_stream_case>& info) {
        return std::string(info.param.name);
    });

} // namespace

// quelmar-draw's program shell as a user meets it: the words it shares with
// the tool, the command line's words shown in caret form, and its writes to
// standard output, waited on when they would block and told when they fail.

#include "draw_run.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using draw_run::make_report;
using draw_run::run_draw;
using tool_run::error_stream;
using tool_run::exited_with;
using tool_run::read_file;
using tool_run::run_result;
using tool_run::temp_folder;

// A chain and the sentences of the tool's notes on it that the drawer's
// picture of its report must say too, word for word.
struct shared_fault {
    const char* name;
    std::string typed;
    std::vector<std::string> sentences;
};

const shared_fault shared_faults[] = {
    {"NegativeValue",
     "1 -5 1 1 1",
     {"Stiffness of shaft 1 is negative (-5): the results below are computed with it as typed "
      "and describe no real chain"}},
    {"ModeNotFinite",
     "1 1 1 0 1",
     {"Mode 1 could not be normalised to disk 1: some of its components are not finite",
      "Mode 2 could not be normalised to disk 1: some of its components are not finite"}},
    {"ModeUnsolved",
     "2 -1e400 4 3000 1",
     {"Mode 1 cannot be solved: a pivot is zero or not a number; the report ends before it"}},
    {"FrequenciesNotComputedPrintAsZero",
     "2.505 -5.031e5 0.1583 2.042e4 6.966",
     {"Stiffness of shaft 1 is negative (-5.031e+005): the results below are computed with it "
      "as typed and describe no real chain",
      "The frequencies of modes 2 and 3 cannot be computed from these values: an inertia or "
      "stiffness is zero, negative or not finite"}},
    {"TooLargeToPrint",
     "1.7e308 1.7e308 5e-324 1.7e308 5e-324",
     {"omega2 is too large to print: it prints as 1.#IO",
      "f3 is too large to print: it prints as 1.#IO",
      "Mode 2 could not be normalised to disk 1: disk 1 barely moves, and some components are "
      "too large to print"}},
};

class SharedFaults : public testing::TestWithParam<shared_fault> {};

// The tool notes each sentence on standard error; the drawer, reading the
// report alone, draws it and says it whole in the picture's description.
TEST_P(SharedFaults, AreToldInTheToolsWordsByBoth) {
    temp_folder folder;
    run_result tool = tool_run::run_tool(folder.path(), "r.txt " + GetParam().typed + "\n",
                                         error_stream::separate);
    ASSERT_TRUE(exited_with(tool.status, 1));
    // Its error stream ends lines as its console does, in CR LF.
    std::erase(tool.err, '\r');
    run_result drawn = run_draw(folder.path(), {"r.txt"});
    ASSERT_TRUE(exited_with(drawn.status, 0)) << drawn.err;
    const std::string svg = read_file(folder.path() / "r.svg").value_or("");
    for (const std::string& sentence : GetParam().sentences) {
        EXPECT_NE(tool.err.find("\n " + sentence + " \n"), std::string::npos)
            << "the tool does not note: " << sentence << "\nit noted: " << tool.err;
        EXPECT_NE(svg.find(" " + sentence + "."), std::string::npos)
            << "the picture does not say: " << sentence;
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, SharedFaults, testing::ValuesIn(shared_faults),
                         [](const auto& info) { return std::string(info.param.name); });

// A wrong command line: each word of it that the message names is shown in
// caret form, so that it cannot drive the terminal the message lands on.
struct usage_case {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

const usage_case usage_cases[] = {
    {"TitleSequenceInALongOption",
     {"--x\x1b]0;PWN\a", "r.txt"},
     "unrecognized option '--x^[]0;PWN^G'"},
    {"EscapeAsAShortOption", {"-\x1b", "r.txt"}, "invalid option -- '^['"},
    {"C1ControlAsAShortOption", {"-\xc2\x9b", "r.txt"}, "invalid option -- '<U+009B>'"},
    {"LetterOfTwoBytesAsAShortOption", {"-\xc3\xa9", "r.txt"}, "invalid option -- '\xc3\xa9'"},
    {"JoinedValue",
     {"--only=\x1b[2J", "r.txt"},
     "invalid argument '^[[2J' for '--only' (chain, modes or all)"},
    {"SeparateValue",
     {"--only", "\x9b", "r.txt"},
     "invalid argument '<9B>' for '--only' (chain, modes or all)"},
    {"ExtraOperand", {"r.txt", "p.svg", "\x1b[31m"}, "extra operand '^[[31m'"},
    {"OptionWithoutItsValue", {"r.txt", "--only"}, "option '--only' requires an argument"},
    {"MissingOperand", {"--elastic-only"}, "missing report file operand"},
};

class UsageErrors : public testing::TestWithParam<usage_case> {};

TEST_P(UsageErrors, ShowTheCommandLinesWordsInCaretForm) {
    temp_folder folder;
    run_result drawn = run_draw(folder.path(), GetParam().arguments);
    EXPECT_TRUE(exited_with(drawn.status, 2));
    EXPECT_EQ(drawn.out, "");
    EXPECT_EQ(drawn.err, "quelmar-draw: " + GetParam().message +
                             "\nTry 'quelmar-draw --help' for more information.\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, UsageErrors, testing::ValuesIn(usage_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The drawer on `arguments` with standard output on `out`; standard error
// into a file. Waits as long as tool_run does.
run_result run_draw_onto(const fs::path& folder, std::vector<std::string> arguments, int out) {
    temp_folder io;
    arguments.insert(arguments.begin(), QUELMAR_DRAW_BINARY);
    const tool_run::tool_command program(tool_run::tool_command::words_only{},
                                         std::move(arguments));
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int err = tool_run::open_for_writing(io.path() / "err");
    run_result result;
    result.status =
        tool_run::wait_for_exit(tool_run::start_program(folder, {in, out, err}, program));
    close(in);
    close(err);
    result.err = read_file(io.path() / "err").value_or("");
    return result;
}

struct full_output_case {
    const char* name;
    std::vector<std::string> arguments;
};

const full_output_case full_output_cases[] = {
    {"AfterThePictureIsWritten", {"r.txt", "p.svg"}},
    {"Help", {"--help"}},
    {"Version", {"--version"}},
};

class FullStandardOutput : public testing::TestWithParam<full_output_case> {};

// Nothing can be written to /dev/full: the drawer says so on standard
// error, with the system's reason, and ends with status 1.
TEST_P(FullStandardOutput, IsToldOnStandardError) {
    temp_folder folder;
    ASSERT_NO_FATAL_FAILURE(make_report(folder.path(), "2 1000 4 3000 1"));
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0) << "no /dev/full";
    run_result drawn = run_draw_onto(folder.path(), GetParam().arguments, full);
    close(full);
    EXPECT_TRUE(exited_with(drawn.status, 1));
    EXPECT_EQ(drawn.err,
              "quelmar-draw: cannot write to standard output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, FullStandardOutput, testing::ValuesIn(full_output_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A pipe that another program left non-blocking, with room for 4 KiB, read
// slowly: the picture to "-" is waited on and comes whole, as it does into
// a file.
TEST(NonBlockingPipe, TakesThePictureWhole) {
    temp_folder folder;
    ASSERT_NO_FATAL_FAILURE(make_report(folder.path(), "2 1000 4 3000 1"));
    run_result to_file = run_draw(folder.path(), {"r.txt", "p.svg"});
    ASSERT_TRUE(exited_with(to_file.status, 0)) << to_file.err;
    const std::string picture = read_file(folder.path() / "p.svg").value_or("");
    ASSERT_GT(picture.size(), 2 * 4096u);

    int pipe_ends[2] = {-1, -1};
    ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
    ASSERT_GT(fcntl(pipe_ends[1], F_SETPIPE_SZ, 4096), 0);
    ASSERT_EQ(fcntl(pipe_ends[1], F_SETFL, fcntl(pipe_ends[1], F_GETFL) | O_NONBLOCK), 0);
    temp_folder io;
    const tool_run::tool_command program(tool_run::tool_command::words_only{},
                                         {QUELMAR_DRAW_BINARY, "r.txt", "-"});
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int err = tool_run::open_for_writing(io.path() / "err");
    tool_run::tool_process drawer{
        tool_run::start_program(folder.path(), {in, pipe_ends[1], err}, program)};
    for (int fd : {in, pipe_ends[1], err})
        close(fd);
    ASSERT_GT(drawer.pid, 0);

    // Slowly: a pause before each read, so that the pipe is full each time
    // the drawer writes.
    const auto deadline = std::chrono::steady_clock::now() + tool_run::patience;
    std::string got;
    char bytes[1024];
    for (;;) {
        poll(nullptr, 0, 2);
        pollfd p{pipe_ends[0], POLLIN, 0};
        const int left = tool_run::milliseconds_left(deadline);
        ASSERT_GT(left, 0) << "the picture did not end; came " << got.size() << " bytes";
        ASSERT_GT(poll(&p, 1, left), 0)
            << "the picture did not end; came " << got.size() << " bytes";
        const ssize_t n = read(pipe_ends[0], bytes, sizeof bytes);
        if (n <= 0)
            break;
        got.append(bytes, static_cast<std::size_t>(n));
    }
    close(pipe_ends[0]);
    const std::optional<int> status = tool_run::wait_for_exit(drawer.pid);
    drawer.ended = true;
    EXPECT_TRUE(exited_with(status, 0));
    EXPECT_EQ(read_file(io.path() / "err"), "");
    EXPECT_EQ(got.size(), picture.size());
    EXPECT_TRUE(got == picture) << "the picture through the pipe differs from the file's";
}

} // namespace

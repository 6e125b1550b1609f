// Drives the tool over pipes, one answer after each prompt, as a program that
// talks to it would: each prompt must come before the tool waits for input.

#include "pipe_run.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <ostream>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

using tool_run::error_stream;
using tool_run::piped_tool;
using tool_run::temp_folder;

TEST(PipedDialogue, EachPromptComesBeforeTheToolWaits) {
    temp_folder folder;
    piped_tool tool(folder.path(), error_stream::separate);
    ASSERT_TRUE(tool.started());

    // Without the prompt the test would answer nothing and both sides would
    // wait until the test gives up.
    const std::pair<const char*, const char*> dialogue[] = {
        {"\r\n Enter output filename \r\n", "report.txt\n"},
        {"\r\n\r\n Enter inertia of disk  1 \r\n", "2\n"},
        {"\r\n\r\n Enter stiffness of shaft 1 \r\n", "1000\n"},
        {"\r\n\r\n Enter inertia of disk  2 \r\n", "4\n"},
        {"\r\n\r\n Enter stiffness of shaft 2 \r\n", "3000\n"},
        {"\r\n\r\n Enter inertia of disk  3 \r\n", "1\n"},
    };
    for (const auto& [prompt, answer] : dialogue) {
        ASSERT_TRUE(tool.wait_for_text(prompt));
        // Nothing after the prompt: the tool is waiting for this answer.
        EXPECT_EQ(tool.unmatched(), "") << "before answering " << answer;
        ASSERT_TRUE(tool.type(answer));
    }
    tool.close_input();

    EXPECT_TRUE(tool_run::exited_with(tool.wait_for_end(), 1));
    // Only the moments of writing changed, not the bytes.
    EXPECT_EQ(tool.out(), tool_run::golden("typical_run.out"));
    EXPECT_EQ(tool.err(), "");
    EXPECT_EQ(tool_run::read_file(folder.path() / "report.txt").value_or("<no report file>"),
              tool_run::golden("typical_run.report"));
}

// Several values typed ahead on one line: the prompts for them come without
// waiting, and the next prompt still comes before the next wait.
TEST(PipedDialogue, TypedAheadValuesNeedNoPrompt) {
    temp_folder folder;
    piped_tool tool(folder.path(), error_stream::separate);
    ASSERT_TRUE(tool.started());

    ASSERT_TRUE(tool.wait_for_text(" Enter output filename \r\n"));
    ASSERT_TRUE(tool.type("report.txt 2 1000\n"));
    ASSERT_TRUE(tool.wait_for_text(" Enter inertia of disk  2 \r\n"));
    EXPECT_EQ(tool.unmatched(), "");
    ASSERT_TRUE(tool.type("4 3000 1\n"));
    tool.close_input();

    EXPECT_TRUE(tool_run::exited_with(tool.wait_for_end(), 1));
    EXPECT_EQ(tool.out(), tool_run::golden("typical_run.out"));
}

struct stop_case {
    const char* name;
    int sig;
};

void PrintTo(const stop_case& c, std::ostream* os) {
    *os << c.name;
}

class StoppedAtAPrompt : public testing::TestWithParam<stop_case> {};

// The report is written only as it is closed: a run ended at a prompt leaves
// the named file empty, the values read so far and their echoes lost with it.
TEST_P(StoppedAtAPrompt, LeavesTheReportEmpty) {
    temp_folder folder;
    piped_tool tool(folder.path(), error_stream::separate);
    ASSERT_TRUE(tool.started());
    ASSERT_TRUE(tool.wait_for_text(" Enter output filename \r\n"));
    ASSERT_TRUE(tool.type("report.txt 2 1000\n"));
    ASSERT_TRUE(tool.wait_for_text(" Enter inertia of disk  2 \r\n"));
    const std::filesystem::path report = folder.path() / "report.txt";
    EXPECT_EQ(tool_run::read_file(report), std::optional<std::string>(""))
        << "at the prompt for inertia 2";

    ASSERT_EQ(kill(tool.pid(), GetParam().sig), 0);
    std::optional<int> status = tool.wait_for_end();
    ASSERT_TRUE(status) << "the tool did not end after the signal";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam().sig)
        << "wait status " << *status;
    EXPECT_EQ(tool_run::read_file(report), std::optional<std::string>(""));
    EXPECT_EQ(tool.err(), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedAtAPrompt,
                         testing::Values(stop_case{"Interrupt", SIGINT},
                                         stop_case{"Terminate", SIGTERM}),
                         [](const testing::TestParamInfo<stop_case>& info) {
                             return std::string(info.param.name);
                         });

// Sets O_NONBLOCK on the open file behind fd, for every process that shares it.
bool set_non_blocking(int fd) {
    int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Once the process sleeps (S) or has ended (Z): the tool then waits on its
// full console pipe, or has given up on it. Reading the pipe before would
// make room in it first.
testing::AssertionResult asleep_or_ended(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    auto deadline = std::chrono::steady_clock::now() + tool_run::patience;
    std::string stat;
    for (;;) {
        stat = tool_run::read_file(path).value_or("");
        std::size_t end_of_name = stat.rfind(')');
        if (end_of_name != std::string::npos && end_of_name + 2 < stat.size() &&
            (stat[end_of_name + 2] == 'S' || stat[end_of_name + 2] == 'Z'))
            return testing::AssertionSuccess();
        if (std::chrono::steady_clock::now() >= deadline)
            return testing::AssertionFailure() << "never asleep or ended: " << stat;
        poll(nullptr, 0, 5);
    }
}

// Types the typical run's answers into the input pipe, closes it, reads the
// console up to the key prompt and waits for the tool to end with status 1.
void type_the_typical_run(tool_run::tool_process& tool, int input, int console, std::string& shown,
                          std::size_t& seen, std::chrono::steady_clock::time_point deadline) {
    const std::string typed = "report.txt 2 1000 4 3000 1\n";
    EXPECT_EQ(write(input, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    close(input);
    EXPECT_TRUE(
        tool_run::read_until(console, shown, seen, " Press any key to exit.\r\n", deadline));
    close(console);
    tool.ended = true;
    EXPECT_TRUE(tool_run::exited_with(tool_run::wait_for_exit(tool.pid), 1));
}

// Pipes another program left non-blocking: the console pipe full to its last
// byte, so that the tool's first write would block, and the input pipe empty,
// so that its first read would. The tool waits for each and goes on, with
// nothing told and nothing lost.
TEST(NonBlockingPipes, AreWaitedOnLikeBlockingOnes) {
    temp_folder folder;
    temp_folder io;
    int console[2] = {-1, -1};
    int input[2] = {-1, -1};
    ASSERT_EQ(pipe2(console, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    ASSERT_GT(fcntl(console[1], F_SETPIPE_SZ, 4096), 0);
    ASSERT_TRUE(set_non_blocking(console[1]));
    ASSERT_TRUE(set_non_blocking(input[0]));
    std::string filler;
    const std::string block(512, '-');
    ssize_t done = 0;
    while ((done = write(console[1], block.data(), block.size())) > 0)
        filler.append(block, 0, static_cast<std::size_t>(done));
    ASSERT_FALSE(filler.empty());
    int err = tool_run::open_for_writing(io.path() / "err");
    ASSERT_GE(err, 0);

    tool_run::tool_process tool{tool_run::start_tool(folder.path(), {input[0], console[1], err})};
    for (int fd : {input[0], console[1], err})
        close(fd);
    ASSERT_GT(tool.pid, 0);

    ASSERT_TRUE(asleep_or_ended(tool.pid));
    auto deadline = std::chrono::steady_clock::now() + tool_run::patience;
    std::string shown;
    std::size_t seen = 0;
    ASSERT_TRUE(
        tool_run::read_until(console[0], shown, seen, " Enter output filename \r\n", deadline));
    type_the_typical_run(tool, input[1], console[0], shown, seen, deadline);
    EXPECT_EQ(shown, filler + tool_run::golden("typical_run.out"));
    EXPECT_EQ(tool_run::read_file(io.path() / "err"), "");
    EXPECT_EQ(tool_run::read_file(folder.path() / "report.txt").value_or("<no report file>"),
              tool_run::golden("typical_run.report"));
}

// An input pipe another program left non-blocking, and empty, while the
// console takes everything: the tool sleeps until the first value comes
// instead of spinning on reads that fail at once.
TEST(NonBlockingPipes, AnEmptyInputIsWaitedOnAsleep) {
    temp_folder folder;
    temp_folder io;
    int console[2] = {-1, -1};
    int input[2] = {-1, -1};
    ASSERT_EQ(pipe2(console, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    ASSERT_TRUE(set_non_blocking(input[0]));
    int err = tool_run::open_for_writing(io.path() / "err");
    ASSERT_GE(err, 0);

    tool_run::tool_process tool{tool_run::start_tool(folder.path(), {input[0], console[1], err})};
    for (int fd : {input[0], console[1], err})
        close(fd);
    ASSERT_GT(tool.pid, 0);

    auto deadline = std::chrono::steady_clock::now() + tool_run::patience;
    std::string shown;
    std::size_t seen = 0;
    ASSERT_TRUE(
        tool_run::read_until(console[0], shown, seen, " Enter output filename \r\n", deadline));
    ASSERT_TRUE(asleep_or_ended(tool.pid)) << "busy while it waits for the file name";
    type_the_typical_run(tool, input[1], console[0], shown, seen, deadline);
    EXPECT_EQ(shown, tool_run::golden("typical_run.out"));
    EXPECT_EQ(tool_run::read_file(io.path() / "err"), "");
}

} // namespace

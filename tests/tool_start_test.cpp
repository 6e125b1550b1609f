// The harness that starts the tool: a program that cannot start is told by
// name and reason at once, not as an exit status after a wait.

#include "tool_run.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/stat.h>

namespace {

using tool_run::temp_folder;

// Starts `path` as the tool would be started and gives the failures it
// reported, as GoogleTest prints them.
std::string start_failure(const std::string& path) {
    temp_folder folder;
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        const tool_run::tool_command program(tool_run::tool_command::words_only{}, {path});
        EXPECT_EQ(tool_run::start_program(folder.path(), {0, 1, 2}, program), -1);
    }
    std::string all;
    for (int i = 0; i < failures.size(); ++i)
        all += failures.GetTestPartResult(i).message();
    return all;
}

TEST(ToolStart, AProgramThatCannotStartIsToldByNameAndReason) {
    temp_folder files;
    const std::string script_like = (files.path() / "not-a-binary").string();
    const std::string unreadable = (files.path() / "not-executable").string();
    const std::string missing = (files.path() / "missing").string();
    // Executable but no format the kernel knows: execvp would hand it to sh.
    tool_run::write_file(script_like, "\x7f"
                                      "ELF(");
    ASSERT_EQ(chmod(script_like.c_str(), 0755), 0);
    tool_run::write_file(unreadable, "");
    ASSERT_EQ(chmod(unreadable.c_str(), 0644), 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {script_like, "Exec format error"},
        {unreadable, "Permission denied"},
        {missing, "No such file or directory"},
        {"quelmar-no-such-program-on-path", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto before = std::chrono::steady_clock::now();
        const std::string told = start_failure(c.path);
        const std::string line = "could not start " + c.path + ": " + c.reason + "\n";
        EXPECT_NE(told.find(line), std::string::npos) << told;
        EXPECT_LT(std::chrono::steady_clock::now() - before, tool_run::patience / 2);
    }
}

} // namespace

// The Windows build on a wine console: a small Windows program
// (tests/windows/console_check.cpp) shares its console with the tool, types
// into the console input and checks what the tool does. Wine needs a
// terminal for a console, so the pair runs on a pseudo-terminal. Set
// QUELMAR_TOOL (quelmar.exe), QUELMAR_TOOL_RUNNER (wine) and
// QUELMAR_CONSOLE_CHECK (console_check.exe); scripts/windows_check.sh does.

#include "tool_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <poll.h>
#include <pty.h>
#include <regex>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using tool_run::temp_folder;

// Wine's first start in a fresh prefix takes far longer than a run.
constexpr std::chrono::milliseconds check_patience{120000};

// A host path as wine's programs see it, on the drive that maps the root.
std::string windows_path(std::string path) {
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path;
}

// What the console showed, without the terminal's control sequences; wine's
// console moves the cursor right over blanks, which come back as blanks.
std::string plain_screen(const std::string& screen) {
    static const std::regex sequence("\x1b\\[([0-9;?]*)([A-Za-z])");
    std::string plain;
    auto last = screen.cbegin();
    for (std::sregex_iterator it(screen.begin(), screen.end(), sequence), end; it != end; ++it) {
        plain.append(last, (*it)[0].first);
        if ((*it)[2] == "C")
            plain.append((*it)[1].length() > 0 ? std::stoul((*it)[1]) : 1, ' ');
        last = (*it)[0].second;
    }
    plain.append(last, screen.cend());
    return plain;
}

struct check_run {
    std::optional<int> status;
    std::string screen;
};

// Runs the check program in `folder` on a fresh pseudo-terminal of 25 by 80 (wine's
// console needs a size) and reads the screen until it ends or the limit.
check_run run_console_check(const std::filesystem::path& folder, const std::string& scenario) {
    const char* tool = std::getenv("QUELMAR_TOOL");
    const char* runner = std::getenv("QUELMAR_TOOL_RUNNER");
    const char* check = std::getenv("QUELMAR_CONSOLE_CHECK");
    std::vector<std::string> words =
        tool_run::blank_separated_words(runner != nullptr ? runner : "");
    words.push_back(check);
    words.push_back(windows_path(tool));
    words.push_back(scenario);
    const tool_run::tool_command command(tool_run::tool_command::words_only{}, words);
    const std::string cwd = folder.string();

    check_run run;
    int master = -1;
    winsize size{25, 80, 0, 0};
    tool_run::start_watch watch;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        tool_run::reset_signals();
        watch.check(chdir(cwd.c_str()) == 0, "chdir");
        watch.exec(command);
    }
    if (testing::AssertionResult started = watch.started(pid, command); !started) {
        ADD_FAILURE() << started.message();
        if (master >= 0)
            close(master);
        return run;
    }
    auto deadline = std::chrono::steady_clock::now() + check_patience;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            run.status = status;
            break;
        }
        int left = tool_run::milliseconds_left(deadline);
        if (left <= 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, std::min(left, 50)) == 1) {
            char bytes[4096];
            ssize_t got = read(master, bytes, sizeof bytes);
            if (got > 0)
                run.screen.append(bytes, static_cast<std::size_t>(got));
        }
    }
    close(master);
    return run;
}

struct console_case {
    const char* name;
    const char* scenario;
    const char* report;                        // the report file left in the folder; nullptr: none
    const char* kept = nullptr;                // what it holds, when not a stored report
    const char* stored = "typical_run.report"; // the stored report it holds
};

void PrintTo(const console_case& c, std::ostream* os) {
    *os << c.name;
}

class WindowsConsole : public testing::TestWithParam<console_case> {};

TEST_P(WindowsConsole, TypedKeysEndTheToolAsAWindowsUserExpects) {
    const console_case& c = GetParam();
    if (std::getenv("QUELMAR_CONSOLE_CHECK") == nullptr || std::getenv("QUELMAR_TOOL") == nullptr)
        GTEST_SKIP() << "set QUELMAR_TOOL and QUELMAR_CONSOLE_CHECK";
    temp_folder folder;
    check_run run = run_console_check(folder.path(), c.scenario);
    const std::string screen = plain_screen(run.screen);
    ASSERT_TRUE(run.status.has_value())
        << "the check did not end within its limit; the screen: " << screen;
    EXPECT_TRUE(tool_run::exited_with(run.status, 0)) << screen;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    if (c.report == nullptr) {
        EXPECT_TRUE(names.empty()) << names.front();
    } else {
        ASSERT_EQ(names, std::vector<std::string>{c.report});
        EXPECT_EQ(tool_run::read_file(folder.path() / c.report),
                  c.kept != nullptr ? c.kept : tool_run::golden(c.stored));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, WindowsConsole,
    testing::Values(
        console_case{"KeyWaitEndsOnALetter", "key-letter", "report.txt"},
        console_case{"KeyWaitEndsOnCtrlC", "key-ctrl-c", "report.txt"},
        // \u00e9 and \u03c0 typed, the file named in UTF-8 on the host.
        console_case{"NameTypedAtTheConsole", "typed-name", "r\xc3\xa9sum\xc3\xa9-\xcf\x80.txt"},
        console_case{"CtrlCAtThePrompt", "ctrl-c-at-prompt", nullptr},
        // caf\xe9.txt piped, read in the ANSI code page (1252).
        console_case{"NameNotUtf8ShowsAsRead", "ansi-name", "caf\xc3\xa9.txt"},
        // "trail.txt." piped: Windows makes trail.txt, and the console says so.
        console_case{"NameEndingInADotShowsAsMade", "dotted-name", "trail.txt"},
        console_case{"CharacterAcrossTheOutputBlock", "split-character", nullptr},
        console_case{"Character2BytesNoneInTheFirstBlock", "split-2-0", nullptr},
        console_case{"Character2Bytes1InTheFirstBlock", "split-2-1", nullptr},
        console_case{"Character3BytesNoneInTheFirstBlock", "split-3-0", nullptr},
        console_case{"Character3Bytes1InTheFirstBlock", "split-3-1", nullptr},
        console_case{"Character3Bytes2InTheFirstBlock", "split-3-2", nullptr},
        console_case{"Character4BytesNoneInTheFirstBlock", "split-4-0", nullptr},
        console_case{"Character4Bytes1InTheFirstBlock", "split-4-1", nullptr},
        console_case{"Character4Bytes2InTheFirstBlock", "split-4-2", nullptr},
        console_case{"Character4Bytes3InTheFirstBlock", "split-4-3", nullptr},
        console_case{"LockOnTheLastBytes", "high-lock", "report.txt", "another program's data\r\n"},
        console_case{"LockFrom2To63", "lock-from-2^63", "report.txt", "another program's data\r\n"},
        console_case{"LockOnTheLastByteOfAll", "lock-on-the-last-byte", "report.txt",
                     "another program's data\r\n"},
        // U+1F600 typed as two keys, the first surrogate read alone.
        console_case{"EmojiTypedKeyByKey", "emoji-key-by-key", "\xf0\x9f\x98\x80.txt"},
        console_case{"ConsoleWithoutWindowDoesNotWait", "no-window", "report.txt"},
        // A console the tool shares ends with the shell or program that
        // started it; one of its own, with the tool, so the message waits.
        console_case{"StopOnAConsoleOfItsOwnWaitsForAKey", "own-console-stop", "report.txt",
                     nullptr, "zero_pivot.report"},
        console_case{"StopOnASharedConsoleEndsAtOnce", "shared-console-stop", "report.txt", nullptr,
                     "zero_pivot.report"},
        console_case{"DrawerWithoutArgumentsOnItsOwnConsoleShowsItsUsage", "draw-own-console",
                     nullptr}),
    [](const testing::TestParamInfo<console_case>& info) { return std::string(info.param.name); });

} // namespace

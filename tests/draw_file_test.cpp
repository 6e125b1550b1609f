// How quelmar-draw treats the files it is named: the report's name and the
// output's under the rules the tool keeps for its report file (links,
// files and FIFOs another user planted in a sticky, world-writable folder),
// existing outputs (their mode, owner, hard links and links), devices and
// standard output, and a run stopped by a signal while it replaces a file.
// Cases with another owner need root, which gives files to user ids that
// have no account here; they are skipped for other users.

#include "draw_run.h"
#include "tool_run.h"
#include "traced_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using draw_run::names_in;
using draw_run::run_draw;
using draw_run::run_words;
using tool_run::exited_with;
using tool_run::read_file;
using tool_run::run_result;
using tool_run::temp_folder;
using tool_run::write_file;

constexpr uid_t other_user = 4242;
constexpr uid_t third_user = 4243;
const std::string old_bytes = "the old picture\n";

// The picture of the stored example's report.
std::string example_picture() {
    return tool_run::golden("draw_example.svg");
}

void put_report(const fs::path& folder, const std::string& name = "r.txt") {
    write_file(folder / name, tool_run::golden("typical_run.report"));
}

struct stat status_of(const fs::path& path) {
    struct stat s {};
    if (lstat(path.c_str(), &s) != 0)
        ADD_FAILURE() << "no file " << path;
    return s;
}

void give(const fs::path& path, uid_t user) {
    if (lchown(path.c_str(), user, user) != 0)
        ADD_FAILURE() << "cannot give " << path << " to user " << user;
}

// The folder of a case as a sticky, world-writable one (/tmp's mode).
void share(const fs::path& folder) {
    chmod(folder.c_str(), 01777);
}

// The program run as `user` with no other groups, by setpriv (util-linux).
std::vector<std::string> as_user(uid_t user, std::vector<std::string> words) {
    words.insert(words.begin(), {"setpriv", "--reuid=" + std::to_string(user),
                                 "--regid=" + std::to_string(user), "--clear-groups"});
    return words;
}

struct file_case {
    const char* name;
    bool needs_root;
    std::function<void(const fs::path&)> prepare;
    std::vector<std::string> arguments; // after the drawer's name
    int status;
    // Standard output and error; "PICTURE" stands for the example's picture.
    std::string out;
    std::string err;
    // What the files are afterwards.
    std::function<void(const fs::path&)> check;
    uid_t run_as = 0; // 0: the test's own user
};

// Failures name the case, not its bytes.
void PrintTo(const file_case& c, std::ostream* out) {
    *out << c.name;
}

std::string expand(const std::string& text) {
    return text == "PICTURE" ? example_picture() : text;
}

std::string planted_link_words(const std::string& name) {
    return "quelmar-draw: " + name +
           ": cannot write the picture: it is another user's symbolic link in a world-writable "
           "sticky folder\n";
}

const std::string long_name = std::string(251, 'n') + ".svg";

const file_case file_cases[] = {
    {"NewOutputHasTheUmasksMode",
     false,
     [](const fs::path&) {},
     {"r.txt"},
     0,
     "wrote r.svg\n",
     "",
     [](const fs::path& f) {
         const mode_t mask = umask(0);
         umask(mask);
         EXPECT_EQ(status_of(f / "r.svg").st_mode & 07777, 0666 & ~mask);
         EXPECT_EQ(read_file(f / "r.svg"), example_picture());
     }},
    {"ExistingOutputKeepsItsMode",
     false,
     [](const fs::path& f) {
         write_file(f / "p.svg", old_bytes);
         chmod((f / "p.svg").c_str(), 0600);
     },
     {"r.txt", "p.svg"},
     0,
     "wrote p.svg\n",
     "",
     [](const fs::path& f) {
         EXPECT_EQ(status_of(f / "p.svg").st_mode & 07777, 0600u);
         EXPECT_EQ(read_file(f / "p.svg"), example_picture());
     }},
    // Every permission bit, execute ones too, as the manual says.
    {"ExistingOutputKeepsItsExecuteBits",
     false,
     [](const fs::path& f) {
         write_file(f / "p.svg", old_bytes);
         chmod((f / "p.svg").c_str(), 0751);
     },
     {"r.txt", "p.svg"},
     0,
     "wrote p.svg\n",
     "",
     [](const fs::path& f) {
         EXPECT_EQ(status_of(f / "p.svg").st_mode & 07777, 0751u);
         EXPECT_EQ(read_file(f / "p.svg"), example_picture());
     }},
    {"ExistingOutputKeepsItsOwner",
     true,
     [](const fs::path& f) {
         write_file(f / "p.svg", old_bytes);
         chmod((f / "p.svg").c_str(), 0640);
         if (chown((f / "p.svg").c_str(), other_user, third_user) != 0)
             ADD_FAILURE() << "cannot give p.svg away";
     },
     {"r.txt", "p.svg"},
     0,
     "wrote p.svg\n",
     "",
     [](const fs::path& f) {
         const struct stat s = status_of(f / "p.svg");
         EXPECT_EQ(s.st_uid, other_user);
         EXPECT_EQ(s.st_gid, third_user);
         EXPECT_EQ(s.st_mode & 07777, 0640u);
         EXPECT_EQ(read_file(f / "p.svg"), example_picture());
     }},
    {"OutputLinkStaysAndItsTargetIsReplaced",
     false,
     [](const fs::path& f) {
         fs::create_directory(f / "figures");
         write_file(f / "figures/pic.svg", old_bytes);
         fs::create_symlink("figures/pic.svg", f / "pic.svg");
     },
     {"r.txt", "pic.svg"},
     0,
     "wrote pic.svg\n",
     "",
     [](const fs::path& f) {
         EXPECT_TRUE(fs::is_symlink(f / "pic.svg"));
         EXPECT_EQ(fs::read_symlink(f / "pic.svg"), "figures/pic.svg");
         EXPECT_EQ(read_file(f / "figures/pic.svg"), example_picture());
         EXPECT_EQ(names_in(f / "figures"), std::vector<std::string>{"pic.svg"});
     }},
    {"HardLinkedOutputIsWrittenInPlace",
     false,
     [](const fs::path& f) {
         write_file(f / "p.svg", old_bytes);
         fs::create_hard_link(f / "p.svg", f / "other-name.svg");
     },
     {"r.txt", "p.svg"},
     0,
     "wrote p.svg\n",
     "",
     [](const fs::path& f) {
         EXPECT_EQ(status_of(f / "p.svg").st_ino, status_of(f / "other-name.svg").st_ino);
         EXPECT_EQ(read_file(f / "other-name.svg"), example_picture());
     }},
    {"OutputInAFolderTheUserMayNotWriteIsWrittenInPlace",
     true,
     [](const fs::path& f) {
         chmod(f.c_str(), 0755);
         chmod((f / "r.txt").c_str(), 0644);
         fs::create_directory(f / "shut");
         chmod((f / "shut").c_str(), 0755);
         write_file(f / "shut/p.svg", old_bytes);
         give(f / "shut/p.svg", other_user);
     },
     {"r.txt", "shut/p.svg"},
     0,
     "wrote shut/p.svg\n",
     "",
     [](const fs::path& f) {
         EXPECT_EQ(read_file(f / "shut/p.svg"), example_picture());
         EXPECT_EQ(status_of(f / "shut/p.svg").st_uid, other_user);
     },
     other_user},
    {"OthersWritableFileInTheirStickyFolderIsWrittenInPlace",
     true,
     [](const fs::path& f) {
         // Root's file in root's sticky folder: the folder refuses this
         // user the rename, and the file lets the user write it.
         write_file(f / "p.svg", old_bytes);
         chmod((f / "p.svg").c_str(), 0666);
         chmod((f / "r.txt").c_str(), 0644);
         share(f);
     },
     {"r.txt", "p.svg"},
     0,
     "wrote p.svg\n",
     "",
     [](const fs::path& f) {
         const struct stat s = status_of(f / "p.svg");
         EXPECT_EQ(s.st_uid, 0u);
         EXPECT_EQ(s.st_mode & 07777, 0666u);
         EXPECT_EQ(read_file(f / "p.svg"), example_picture());
     },
     other_user},
    {"A255ByteOutputName",
     false,
     [](const fs::path&) {},
     {"r.txt", long_name},
     0,
     "wrote " + long_name + "\n",
     "",
     [](const fs::path& f) {
         EXPECT_EQ(read_file(f / long_name), example_picture());
         EXPECT_EQ(names_in(f), (std::vector<std::string>{long_name, "r.txt"}));
     }},
    {"TheNullDeviceIsWrittenToNotReplaced",
     false,
     [](const fs::path&) {},
     {"r.txt", "/dev/null"},
     0,
     "wrote /dev/null\n",
     "",
     [](const fs::path&) { EXPECT_TRUE(fs::is_character_file("/dev/null")); }},
    {"DashIsStandardOutput",
     false,
     [](const fs::path&) {},
     {"r.txt", "-"},
     0,
     "PICTURE",
     "",
     [](const fs::path& f) { EXPECT_EQ(names_in(f), std::vector<std::string>{"r.txt"}); }},
    {"DevStdoutIsStandardOutput",
     false,
     [](const fs::path&) {},
     {"r.txt", "/dev/stdout"},
     0,
     "PICTURE",
     "",
     [](const fs::path& f) { EXPECT_EQ(names_in(f), std::vector<std::string>{"r.txt"}); }},
    {"LinkToStandardOutputStays",
     false,
     [](const fs::path& f) { fs::create_symlink("/proc/self/fd/1", f / "out.svg"); },
     {"r.txt", "out.svg"},
     0,
     "PICTURE",
     "",
     [](const fs::path& f) {
         EXPECT_TRUE(fs::is_symlink(f / "out.svg"));
         EXPECT_EQ(names_in(f), (std::vector<std::string>{"out.svg", "r.txt"}));
     }},
    {"NameWithAControlCharacterIsShownInCaretForm",
     false,
     [](const fs::path&) {},
     {"r.txt", "a\x1b[2Jb.svg"},
     0,
     "wrote a^[[2Jb.svg\n",
     "",
     [](const fs::path& f) { EXPECT_EQ(read_file(f / "a\x1b[2Jb.svg"), example_picture()); }},
    {"ReportWithAUtf8ByteOrderMark",
     false,
     [](const fs::path& f) {
         // The example's own name, which the picture's title carries.
         write_file(f / "r.txt", "\xef\xbb\xbf" + tool_run::golden("typical_run.report"));
     },
     {"r.txt"},
     0,
     "wrote r.svg\n",
     "",
     [](const fs::path& f) { EXPECT_EQ(read_file(f / "r.svg"), example_picture()); }},
    // Refusals: nothing is followed, read or written.
    {"Utf16Report",
     false,
     [](const fs::path& f) { write_file(f / "u.txt", std::string("\xff\xfe\n\0", 4)); },
     {"u.txt"},
     1,
     "",
     "quelmar-draw: u.txt: cannot read it: it is UTF-16 text; save it as UTF-8\n",
     [](const fs::path& f) { EXPECT_FALSE(fs::exists(f / "u.svg")); }},
    {"Utf32Report",
     false,
     [](const fs::path& f) { write_file(f / "u.txt", std::string("\0\0\xfe\xff", 4)); },
     {"u.txt"},
     1,
     "",
     "quelmar-draw: u.txt: cannot read it: it is UTF-32 text; save it as UTF-8\n",
     [](const fs::path& f) { EXPECT_FALSE(fs::exists(f / "u.svg")); }},
    {"ReportWithCarriageReturnsAlone",
     false,
     [](const fs::path& f) {
         std::string report = tool_run::golden("typical_run.report");
         std::replace(report.begin(), report.end(), '\n', '\r');
         write_file(f / "mac.txt", report);
     },
     {"mac.txt"},
     1,
     "",
     "quelmar-draw: mac.txt: cannot read it: its lines end in a carriage return alone; save it "
     "with LF or CR LF line ends\n",
     [](const fs::path& f) { EXPECT_FALSE(fs::exists(f / "mac.svg")); }},
    {"PlantedLinkAtTheOutput",
     true,
     [](const fs::path& f) {
         fs::create_directory(f / "private");
         write_file(f / "private/secret", old_bytes);
         chmod((f / "private/secret").c_str(), 0600);
         fs::create_symlink("private/secret", f / "p.svg");
         give(f / "p.svg", other_user);
         share(f);
     },
     {"r.txt", "p.svg"},
     1,
     "",
     planted_link_words("p.svg"),
     [](const fs::path& f) {
         EXPECT_EQ(read_file(f / "private/secret"), old_bytes);
         EXPECT_TRUE(fs::is_symlink(f / "p.svg"));
     }},
    {"PlantedLinkToAFolderOnTheOutputsWay",
     true,
     [](const fs::path& f) {
         fs::create_directory(f / "chosen");
         fs::create_directory_symlink("chosen", f / "figures");
         give(f / "figures", other_user);
         share(f);
     },
     {"r.txt", "figures/p.svg"},
     1,
     "",
     "quelmar-draw: figures/p.svg: cannot write the picture: it leads through another user's "
     "symbolic link in a world-writable sticky folder\n",
     [](const fs::path& f) { EXPECT_TRUE(fs::is_empty(f / "chosen")); }},
    {"PlantedFileAtTheOutput",
     true,
     [](const fs::path& f) {
         write_file(f / "p.svg", old_bytes);
         give(f / "p.svg", other_user);
         share(f);
     },
     {"r.txt", "p.svg"},
     1,
     "",
     "quelmar-draw: p.svg: cannot write the picture: it is another user's file in a "
     "world-writable sticky folder\n",
     [](const fs::path& f) { EXPECT_EQ(read_file(f / "p.svg"), old_bytes); }},
    {"PlantedFifoAtTheOutput",
     true,
     [](const fs::path& f) {
         mkfifo((f / "p.svg").c_str(), 0666);
         give(f / "p.svg", other_user);
         share(f);
     },
     {"r.txt", "p.svg"},
     1,
     "",
     "quelmar-draw: p.svg: cannot write the picture: it is another user's FIFO in a "
     "world-writable sticky folder\n",
     [](const fs::path& f) { EXPECT_TRUE(fs::is_fifo(f / "p.svg")); }},
    {"PlantedLinkAtTheReport",
     true,
     [](const fs::path& f) {
         fs::create_directory(f / "private");
         chmod((f / "private").c_str(), 0700);
         put_report(f / "private", "mine.txt");
         chmod((f / "private/mine.txt").c_str(), 0600);
         fs::create_symlink("private/mine.txt", f / "apriv.txt");
         give(f / "apriv.txt", other_user);
         share(f);
     },
     {"apriv.txt"},
     1,
     "",
     "quelmar-draw: apriv.txt: cannot read it: it is another user's symbolic link in a "
     "world-writable sticky folder\n",
     [](const fs::path& f) { EXPECT_FALSE(fs::exists(f / "apriv.svg")); }},
    {"PlantedFileAtTheReport",
     true,
     [](const fs::path& f) {
         put_report(f, "theirs.txt");
         give(f / "theirs.txt", other_user);
         share(f);
     },
     {"theirs.txt"},
     1,
     "",
     "quelmar-draw: theirs.txt: cannot read it: it is another user's file in a world-writable "
     "sticky folder\n",
     [](const fs::path& f) { EXPECT_FALSE(fs::exists(f / "theirs.svg")); }},
    {"OwnLinkInASharedFolderIsFollowed",
     true,
     [](const fs::path& f) {
         fs::create_directory(f / "figures");
         write_file(f / "figures/pic.svg", old_bytes);
         fs::create_symlink("figures/pic.svg", f / "pic.svg");
         share(f);
     },
     {"r.txt", "pic.svg"},
     0,
     "wrote pic.svg\n",
     "",
     [](const fs::path& f) {
         EXPECT_TRUE(fs::is_symlink(f / "pic.svg"));
         EXPECT_EQ(read_file(f / "figures/pic.svg"), example_picture());
     }},
};

class DrawFiles : public testing::TestWithParam<file_case> {};

TEST_P(DrawFiles, AreTreatedAsTheToolTreatsItsReport) {
    const file_case& c = GetParam();
    if (c.needs_root && geteuid() != 0)
        GTEST_SKIP() << "only root can give files to other user ids and run as them";
    temp_folder folder;
    put_report(folder.path());
    c.prepare(folder.path());
    std::vector<std::string> words = c.arguments;
    words.insert(words.begin(), QUELMAR_DRAW_BINARY);
    if (c.run_as != 0) {
        // setpriv (util-linux) runs it, in the case's folder.
        const run_result reach =
            run_words(folder.path(), as_user(c.run_as, {"test", "-r", c.arguments.front()}));
        if (!exited_with(reach.status, 0))
            GTEST_SKIP() << "cannot run a program as user " << c.run_as << " in " << folder.path()
                         << ": " << reach.err;
        words = as_user(c.run_as, words);
    }
    run_result drawn = run_words(folder.path(), words);
    EXPECT_TRUE(exited_with(drawn.status, c.status)) << drawn.err;
    EXPECT_EQ(drawn.out, expand(c.out));
    EXPECT_EQ(drawn.err, c.err);
    c.check(folder.path());
    // Whatever happened, no temporary file is left.
    for (const std::string& name : names_in(folder.path()))
        EXPECT_EQ(name.find(".quelmar-draw-"), std::string::npos) << name;
    chmod(folder.path().c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawFiles, testing::ValuesIn(file_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Standard output a pipe, as in `quelmar-draw r.txt /dev/stdout | cat`: the
// picture goes down the pipe, and nothing else.
TEST(DevStdout, OnAPipeGivesThePictureToTheReader) {
    temp_folder folder;
    put_report(folder.path());
    const run_result run =
        run_words(folder.path(),
                  {"sh", "-c", "\"$0\" r.txt /dev/stdout | cat >got.svg", QUELMAR_DRAW_BINARY});
    ASSERT_TRUE(exited_with(run.status, 0)) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(read_file(folder.path() / "got.svg"), example_picture());
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"got.svg", "r.txt"}));
}

// The drawer that strace runs as its child.
pid_t traced_child(pid_t tracer) {
    const std::string children =
        "/proc/" + std::to_string(tracer) + "/task/" + std::to_string(tracer) + "/children";
    const std::string listed = read_file(children).value_or("");
    return listed.empty() ? 0 : static_cast<pid_t>(std::stol(listed));
}

std::string temporary_in(const fs::path& folder) {
    for (const std::string& name : names_in(folder))
        if (name.starts_with(".quelmar-draw-"))
            return name;
    return {};
}

struct stop_case {
    const char* name;
    int signal;
};

void PrintTo(const stop_case& c, std::ostream* out) {
    *out << c.name;
}

class StoppedWhileReplacing : public testing::TestWithParam<stop_case> {};

// The temporary file has a name only between its link and the rename that
// puts it in the output's place: strace holds the drawer there, and the
// signal comes.
TEST_P(StoppedWhileReplacing, LeavesNoTemporaryFileAndTheOldOutput) {
    if (std::string why = traced_tool::strace_missing(); !why.empty())
        GTEST_SKIP() << why;
    temp_folder folder;
    put_report(folder.path());
    write_file(folder.path() / "p.svg", old_bytes);
    temp_folder io;
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    const int err = tool_run::open_for_writing(io.path() / "err");
    const tool_run::tool_command traced(tool_run::tool_command::words_only{},
                                        {"strace", "-f", "-o", "/dev/null", "-e", "trace=linkat",
                                         "-e", "inject=linkat:delay_exit=3000000",
                                         QUELMAR_DRAW_BINARY, "r.txt", "p.svg"});
    const pid_t tracer = tool_run::start_program(folder.path(), {null, null, err}, traced);
    close(null);
    close(err);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string temporary;
    while (temporary.empty() && std::chrono::steady_clock::now() < deadline) {
        temporary = temporary_in(folder.path());
        if (temporary.empty())
            usleep(5000);
    }
    const pid_t drawer = traced_child(tracer);
    if (!temporary.empty() && drawer > 0)
        kill(drawer, GetParam().signal);
    const std::optional<int> status = tool_run::wait_for_exit(tracer);
    ASSERT_FALSE(temporary.empty()) << "the temporary file did not appear within 10 s: "
                                    << read_file(io.path() / "err").value_or("");
    ASSERT_GT(drawer, 0) << "no drawer under strace";
    ASSERT_TRUE(status) << "strace and the drawer did not end";
    // strace ends as its child did: by the same signal, after the cleanup.
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam().signal)
        << "status " << *status;
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"p.svg", "r.txt"}));
    EXPECT_EQ(read_file(folder.path() / "p.svg"), old_bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, StoppedWhileReplacing,
    testing::Values(stop_case{"Interrupt", SIGINT}, stop_case{"Terminate", SIGTERM},
                    stop_case{"HangUp", SIGHUP}, stop_case{"Quit", SIGQUIT},
                    stop_case{"User1", SIGUSR1}, stop_case{"User2", SIGUSR2},
                    stop_case{"Alarm", SIGALRM}, stop_case{"VirtualAlarm", SIGVTALRM},
                    stop_case{"Profiling", SIGPROF}, stop_case{"InputPossible", SIGIO},
                    stop_case{"CpuLimit", SIGXCPU}, stop_case{"PowerFailure", SIGPWR},
                    stop_case{"Abort", SIGABRT}, stop_case{"RealTime", SIGRTMIN + 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The drawer under strace, its opens logged; `inject` one more strace
// option or none. Gives the log.
std::string traced_opens(const fs::path& folder, const std::string& inject = "") {
    temp_folder io;
    const std::string log = (io.path() / "calls").string();
    std::vector<std::string> words{"strace", "-f", "-o", log, "-e", "trace=open,openat,creat"};
    if (!inject.empty())
        words.insert(words.end(), {"-e", inject});
    // LeakSanitizer's check at a normal exit cannot run under ptrace.
    words.insert(words.end(), {"-E", "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0",
                               QUELMAR_DRAW_BINARY, "r.txt", "p.svg"});
    const run_result run = run_words(folder, words);
    EXPECT_TRUE(exited_with(run.status, 0)) << run.err;
    EXPECT_EQ(read_file(folder / "p.svg"), example_picture());
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"p.svg", "r.txt"}));
    return read_file(log).value_or("");
}

// How many files the log shows made: unnamed, or at a name, which must be
// made exclusively and without following a link.
struct made_files {
    int unnamed = 0;
    int named = 0;
    int openat_before_unnamed = 0; // the unnamed one's count among openat calls
};

made_files files_made(const std::string& log) {
    made_files made;
    int openat_calls = 0;
    std::istringstream calls(log);
    for (std::string call; std::getline(calls, call);) {
        if (call.find(" openat(") != std::string::npos)
            ++openat_calls;
        if (call.find("O_TMPFILE") != std::string::npos) {
            if (made.unnamed++ == 0)
                made.openat_before_unnamed = openat_calls;
            continue;
        }
        if (call.find("O_CREAT") == std::string::npos && call.find("creat(") == std::string::npos)
            continue;
        ++made.named;
        EXPECT_NE(call.find("O_EXCL"), std::string::npos) << call;
        EXPECT_NE(call.find("O_NOFOLLOW"), std::string::npos) << call;
    }
    return made;
}

// A file the drawer makes is made by itself alone: with no name at all
// (O_TMPFILE), or exclusively and without following a link (O_EXCL,
// O_NOFOLLOW), so that a link planted at its name is never written through.
// The named file is made where the file system has no O_TMPFILE: strace
// fails that open as such a file system does, on a second run of the same
// calls.
TEST(TemporaryFile, IsMadeExclusivelyWithoutFollowingLinks) {
    if (std::string why = traced_tool::strace_missing(); !why.empty())
        GTEST_SKIP() << why;
    for (const bool existing : {false, true}) {
        temp_folder folder;
        put_report(folder.path());
        if (existing)
            write_file(folder.path() / "p.svg", old_bytes);
        const std::string log = traced_opens(folder.path());
        const made_files made = files_made(log);
        EXPECT_GT(made.unnamed + made.named, 0) << "strace saw no file made: " << log;
        if (made.unnamed == 0)
            continue; // the named file was made already
        temp_folder again;
        put_report(again.path());
        if (existing)
            write_file(again.path() / "p.svg", old_bytes);
        const std::string refused =
            traced_opens(again.path(), "inject=openat:error=EOPNOTSUPP:when=" +
                                           std::to_string(made.openat_before_unnamed));
        EXPECT_NE(refused.find("O_TMPFILE, 0600) = -1 EOPNOTSUPP"), std::string::npos)
            << "the failure did not reach the unnamed file's open: " << refused;
        EXPECT_GT(files_made(refused).named, 0) << "no named file was made: " << refused;
    }
}

struct kill_case {
    const char* name;
    bool existing;        // p.svg is there before
    const char* calls;    // the calls at whose start SIGKILL comes
    bool temporary_stays; // the new picture's own name is left
    bool written = false; // no such call comes: the new picture is written
};

void PrintTo(const kill_case& c, std::ostream* out) {
    *out << c.name;
}

class KilledAtTheRename : public testing::TestWithParam<kill_case> {};

// SIGKILL cannot be caught. Where the file system has O_TMPFILE, a new
// picture has no name until it is linked at the output's in one call:
// killed at that call, nothing is left, and no rename comes at all. An existing output is replaced
// through a name of the new picture's own, which a kill at the rename
// leaves beside the untouched output, as the manual says.
TEST_P(KilledAtTheRename, LeavesTheOldOutputAndAtMostTheNewPicturesOwnName) {
    const kill_case& c = GetParam();
    if (std::string why = traced_tool::strace_missing(); !why.empty())
        GTEST_SKIP() << why;
    temp_folder folder;
    put_report(folder.path());
    if (c.existing)
        write_file(folder.path() / "p.svg", old_bytes);
    temp_folder io;
    const std::string log = (io.path() / "calls").string();
    const run_result run = run_words(
        folder.path(), {"strace", "-f", "-o", log, "-e", "trace=openat," + std::string(c.calls),
                        "-e", "inject=" + std::string(c.calls) + ":signal=SIGKILL",
                        // LeakSanitizer's check at a normal exit cannot run under ptrace.
                        "-E", "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0", QUELMAR_DRAW_BINARY,
                        "r.txt", "p.svg"});
    ASSERT_TRUE(run.status);
    const std::string calls = read_file(log).value_or("");
    if (calls.find("O_TMPFILE, 0600) = -1") != std::string::npos)
        GTEST_SKIP() << "no O_TMPFILE on this file system: the new picture has a name at once";
    if (c.written) {
        EXPECT_TRUE(exited_with(run.status, 0)) << calls;
        EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"p.svg", "r.txt"}));
        EXPECT_EQ(read_file(folder.path() / "p.svg"), example_picture());
        return;
    }
    EXPECT_TRUE(WIFSIGNALED(*run.status) && WTERMSIG(*run.status) == SIGKILL)
        << "strace did not end as its tracee did: " << calls;
    std::vector<std::string> names = names_in(folder.path());
    std::vector<std::string> left;
    for (const std::string& n : names) {
        if (n != "p.svg" && n != "r.txt")
            left.push_back(n);
    }
    EXPECT_EQ(fs::exists(folder.path() / "p.svg"), c.existing);
    if (c.existing) {
        EXPECT_EQ(read_file(folder.path() / "p.svg"), old_bytes);
    }
    if (!c.temporary_stays) {
        EXPECT_EQ(left, std::vector<std::string>{});
        return;
    }
    ASSERT_EQ(left.size(), 1u) << "the new picture's own name";
    EXPECT_TRUE(left[0].starts_with(".quelmar-draw-") && left[0].size() == 22) << left[0];
    EXPECT_EQ(read_file(folder.path() / left[0]), example_picture());
}

// A picture that is written in place (it has other names) is whole, old
// or new, whatever signal comes while it is written: strace sends the
// signal as the drawer enters the call. The old picture is the longer, so
// that new bytes over its start show as neither.
struct in_place_stop_case {
    const char* name;
    const char* injection; // strace's -e inject=...
    int signal;
};

void PrintTo(const in_place_stop_case& c, std::ostream* out) {
    *out << c.name;
}

class StoppedWhileWritingInPlace : public testing::TestWithParam<in_place_stop_case> {};

TEST_P(StoppedWhileWritingInPlace, LeavesTheFileWhole) {
    if (std::string why = traced_tool::strace_missing(); !why.empty())
        GTEST_SKIP() << why;
    const in_place_stop_case& c = GetParam();
    temp_folder folder;
    put_report(folder.path());
    std::string old_picture;
    while (old_picture.size() < 4 * example_picture().size())
        old_picture += old_bytes;
    write_file(folder.path() / "p.svg", old_picture);
    fs::create_hard_link(folder.path() / "p.svg", folder.path() / "other-name.svg");
    const run_result run = run_words(folder.path(), {"strace", "-f", "-o", "/dev/null", "-e",
                                                     std::string("inject=") + c.injection, "-E",
                                                     "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0",
                                                     QUELMAR_DRAW_BINARY, "r.txt", "p.svg"});
    ASSERT_TRUE(run.status);
    const std::optional<std::string> left = read_file(folder.path() / "other-name.svg");
    ASSERT_TRUE(left);
    if (c.signal == SIGKILL) {
        // Nothing holds SIGKILL back; the new bytes are written before the
        // old length is cut.
        EXPECT_FALSE(left->empty()) << "the picture was emptied";
    } else {
        EXPECT_TRUE(*left == example_picture() || *left == old_picture)
            << "the picture holds " << left->size() << " bytes, neither picture";
        EXPECT_TRUE(WIFSIGNALED(*run.status) && WTERMSIG(*run.status) == c.signal)
            << "status " << *run.status << ": " << run.err;
    }
    EXPECT_EQ(names_in(folder.path()),
              (std::vector<std::string>{"other-name.svg", "p.svg", "r.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, StoppedWhileWritingInPlace,
    testing::Values(in_place_stop_case{"TerminateAtTheCut", "ftruncate:signal=SIGTERM", SIGTERM},
                    in_place_stop_case{"TerminateAtTheWrite", "write:signal=SIGTERM:when=1",
                                       SIGTERM},
                    in_place_stop_case{"User1AtTheWrite", "write:signal=SIGUSR1:when=1", SIGUSR1},
                    in_place_stop_case{"HangUpAtTheCut", "ftruncate:signal=SIGHUP", SIGHUP},
                    in_place_stop_case{"KillAtTheWrite", "write:signal=SIGKILL:when=1", SIGKILL},
                    in_place_stop_case{"KillAtTheCut", "ftruncate:signal=SIGKILL", SIGKILL}),
    [](const auto& info) { return std::string(info.param.name); });

// `count` drawers started at once by a shell in `folder`, each with its
// report and the output: status 0 when each ended with 0, and their
// standard error.
run_result draw_at_once(const fs::path& folder, const std::vector<std::string>& reports,
                        const std::string& output) {
    std::string script = "failed=0; pids=;";
    for (const std::string& report : reports)
        script += " \"$0\" " + report + " " + output + " >/dev/null & pids=\"$pids $!\";";
    script += " for p in $pids; do wait $p || failed=1; done; exit $failed";
    return run_words(folder, {"sh", "-c", script, QUELMAR_DRAW_BINARY});
}

// Draws of two different pictures to one file with two names, which all
// write in place: they take turns, and one whole picture is left.
TEST(ParallelDrawsInPlace, LeaveOneWholePicture) {
    temp_folder folder;
    put_report(folder.path());
    write_file(folder.path() / "b.txt", tool_run::golden("zero_pivot.report"));
    const run_result alone = run_draw(folder.path(), {"b.txt"});
    ASSERT_TRUE(exited_with(alone.status, 0)) << alone.err;
    const std::string other_picture = read_file(folder.path() / "b.svg").value_or("");
    ASSERT_NE(other_picture, example_picture());
    std::vector<std::string> reports;
    for (int i = 0; i < 4; ++i)
        reports.insert(reports.end(), {"r.txt", "b.txt"});
    for (int round = 0; round < 30; ++round) {
        write_file(folder.path() / "p.svg", old_bytes);
        fs::remove(folder.path() / "q.svg");
        fs::create_hard_link(folder.path() / "p.svg", folder.path() / "q.svg");
        const run_result run = draw_at_once(folder.path(), reports, "p.svg");
        ASSERT_TRUE(exited_with(run.status, 0)) << "round " << round << ": " << run.err;
        const std::string left = read_file(folder.path() / "q.svg").value_or("");
        ASSERT_TRUE(left == example_picture() || left == other_picture)
            << "round " << round << ": the file holds " << left.size()
            << " bytes, neither picture whole";
    }
}

// Many draws of one new picture at once: whichever wins, none fails for
// having lost the race to make the name.
TEST(ParallelDrawsOfANewPicture, AllSucceed) {
    temp_folder folder;
    put_report(folder.path());
    const std::vector<std::string> reports(30, "r.txt");
    for (int round = 0; round < 10; ++round) {
        fs::remove(folder.path() / "new.svg");
        const run_result run = draw_at_once(folder.path(), reports, "new.svg");
        ASSERT_TRUE(exited_with(run.status, 0)) << "round " << round << ": " << run.err;
        EXPECT_EQ(run.err, "") << "round " << round;
        ASSERT_EQ(read_file(folder.path() / "new.svg"), example_picture()) << "round " << round;
        ASSERT_EQ(names_in(folder.path()), (std::vector<std::string>{"new.svg", "r.txt"}));
    }
}

// One draw held by strace inside its write in place, for half a second,
// while a draw of a longer picture comes and writes the same file: the two
// take turns, and neither's bytes are left in the other's picture.
struct held_draw_case {
    const char* name;
    const char* injection; // strace's -e inject=...
};

void PrintTo(const held_draw_case& c, std::ostream* out) {
    *out << c.name;
}

class DrawHeldWhileWritingInPlace : public testing::TestWithParam<held_draw_case> {};

TEST_P(DrawHeldWhileWritingInPlace, AndAnotherDrawLeaveOneWholePicture) {
    if (std::string why = traced_tool::strace_missing(); !why.empty())
        GTEST_SKIP() << why;
    temp_folder folder;
    put_report(folder.path());
    write_file(folder.path() / "b.txt", tool_run::golden("zero_pivot.report"));
    const run_result alone = run_draw(folder.path(), {"b.txt"});
    ASSERT_TRUE(exited_with(alone.status, 0)) << alone.err;
    const std::string shorter_picture = read_file(folder.path() / "b.svg").value_or("");
    ASSERT_LT(shorter_picture.size(), example_picture().size());
    write_file(folder.path() / "p.svg", old_bytes);
    fs::create_hard_link(folder.path() / "p.svg", folder.path() / "q.svg");
    const std::string script =
        std::string("strace -f -o /dev/null -e inject=") + GetParam().injection +
        " -E ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 \"$0\" b.txt p.svg >/dev/null & held=$!;"
        " sleep 0.25; \"$0\" r.txt p.svg >/dev/null || exit 1; wait $held";
    const run_result run = run_words(folder.path(), {"sh", "-c", script, QUELMAR_DRAW_BINARY});
    ASSERT_TRUE(exited_with(run.status, 0)) << run.err;
    const std::string left = read_file(folder.path() / "q.svg").value_or("");
    EXPECT_TRUE(left == example_picture() || left == shorter_picture)
        << "the file holds " << left.size() << " bytes, neither picture whole";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, DrawHeldWhileWritingInPlace,
    testing::Values(held_draw_case{"AtItsWrite", "write:delay_enter=500000:when=1"},
                    held_draw_case{"AtItsCut", "ftruncate:delay_enter=500000"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Calls, KilledAtTheRename,
    testing::Values(
        kill_case{"NewOutputAtItsLink", false, "linkat,rename,renameat,renameat2", false},
        kill_case{"NewOutputAtARename", false, "rename,renameat,renameat2", false, true},
        kill_case{"ExistingOutputAtTheLinkOfItsOwnName", true, "linkat", false},
        kill_case{"ExistingOutputAtTheRename", true, "rename,renameat,renameat2", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

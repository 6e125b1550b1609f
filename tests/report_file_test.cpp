// The report file against the other files of the run and other programs: the
// tool's own pipes and FIFOs are refused like its own files, a file another
// process holds a lock on is left alone, the report ends where the tool's text
// ends, and a report deleted while written is not taken for written.

#include "pipe_run.h"
#include "tool_run.h"
#include "traced_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <poll.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tool_run::error_stream;
using tool_run::golden;
using tool_run::open_for_writing;
using tool_run::piped_tool;
using tool_run::read_file;
using tool_run::temp_folder;

const std::string typical_values = "2 1000 4 3000 1\n";

std::string refusal(const std::string& name, const std::string& reason) {
    return "\r\n Cannot create output file " + name + ": " + reason + " \r\n";
}

// The report named as one of the tool's own standard streams, each a pipe.
struct pipe_case {
    const char* name;
    const char* typed;
};

void PrintTo(const pipe_case& c, std::ostream* os) {
    *os << c.name;
}

class OwnPipe : public testing::TestWithParam<pipe_case> {};

// Writing the report into its own input would hang the tool or lose the
// report; into its console or error pipe, it would mix with them.
TEST_P(OwnPipe, IsRefused) {
    const pipe_case& c = GetParam();
    temp_folder folder;
    piped_tool tool(folder.path(), error_stream::separate);
    ASSERT_TRUE(tool.started());
    ASSERT_TRUE(tool.type(std::string(c.typed) + " " + typical_values));
    tool.close_input();

    EXPECT_TRUE(tool_run::exited_with(tool.wait_for_end(), 1));
    EXPECT_EQ(tool.out(), golden("filename_prompt.out"));
    EXPECT_EQ(tool.err(), refusal(c.typed, "it is also standard input, output or error"));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnPipe,
                         testing::Values(pipe_case{"InputByDeviceName", "/dev/stdin"},
                                         pipe_case{"InputByDescriptorName", "/proc/self/fd/0"},
                                         pipe_case{"Output", "/dev/stdout"},
                                         pipe_case{"Error", "/dev/stderr"}),
                         [](const testing::TestParamInfo<pipe_case>& info) {
                             return std::string(info.param.name);
                         });

TEST(OwnFifo, AsInputIsRefused) {
    temp_folder folder;
    temp_folder io;
    const fs::path fifo = folder.path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Both ends without waiting for each other; the input is all there, and
    // only the tool keeps the FIFO open for reading.
    int in = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(in, 0);
    int feed = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(feed, 0);
    ASSERT_EQ(fcntl(in, F_SETFL, 0), 0);
    const std::string input = "fifo " + typical_values;
    ASSERT_EQ(write(feed, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(feed);
    int out = open_for_writing(io.path() / "out");
    int err = open_for_writing(io.path() / "err");
    ASSERT_TRUE(out >= 0 && err >= 0);

    std::optional<int> status =
        tool_run::wait_for_exit(tool_run::start_tool(folder.path(), {in, out, err}));
    for (int fd : {in, out, err})
        close(fd);

    EXPECT_TRUE(tool_run::exited_with(status, 1));
    EXPECT_EQ(read_file(io.path() / "out"), golden("filename_prompt.out"));
    EXPECT_EQ(read_file(io.path() / "err"),
              refusal("fifo", "it is also standard input, output or error"));
}

// Starts a run that names "report.txt" and stops it at the first value, with
// the report file open.
void run_to_first_value(piped_tool& tool) {
    ASSERT_TRUE(tool.started());
    ASSERT_TRUE(tool.type("report.txt\n"));
    ASSERT_TRUE(tool.wait_for_text(" Enter inertia of disk  1 \r\n"));
}

void finish_typical_run(piped_tool& tool) {
    ASSERT_TRUE(tool.type(typical_values));
    tool.close_input();
    EXPECT_TRUE(tool_run::exited_with(tool.wait_for_end(), 1));
    EXPECT_EQ(tool.out(), golden("typical_run.out"));
    EXPECT_EQ(tool.err(), "");
}

const std::string locked_reason = "another process holds a lock on it";

TEST(TwoRuns, TheSecondIsRefusedWhileTheFirstWritesTheReport) {
    temp_folder folder;
    piped_tool first(folder.path(), error_stream::separate);
    ASSERT_NO_FATAL_FAILURE(run_to_first_value(first));

    piped_tool second(folder.path(), error_stream::separate);
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(second.type("report.txt 1 1 1 1 1\n"));
    second.close_input();
    EXPECT_TRUE(tool_run::exited_with(second.wait_for_end(), 1));
    EXPECT_EQ(second.out(), golden("filename_prompt.out"));
    EXPECT_EQ(second.err(), refusal("report.txt", locked_reason));

    ASSERT_NO_FATAL_FAILURE(finish_typical_run(first));
    EXPECT_EQ(read_file(folder.path() / "report.txt"), golden("typical_run.report"));
}

// A lock another program holds on the report file: Linux keeps flock(2) and
// fcntl locks apart, and a reader's shared lock counts as well. So does a
// record lock on a part of the file only.
enum class lock_kind {
    flock_exclusive,
    flock_shared,
    record_exclusive,
    record_shared,
    record_part,          // bytes 100 to 199, beyond the file's end
    record_on_last_bytes, // the last 15 bytes a file can have
};

struct lock_case {
    const char* name;
    lock_kind kind;
};

void PrintTo(const lock_case& c, std::ostream* os) {
    *os << c.name;
}

bool take_lock(int fd, lock_kind kind) {
    switch (kind) {
    case lock_kind::flock_exclusive:
        return flock(fd, LOCK_EX | LOCK_NB) == 0;
    case lock_kind::flock_shared:
        return flock(fd, LOCK_SH | LOCK_NB) == 0;
    case lock_kind::record_exclusive:
    case lock_kind::record_shared: {
        struct flock whole {};
        whole.l_type = kind == lock_kind::record_shared ? F_RDLCK : F_WRLCK;
        whole.l_whence = SEEK_SET;
        return fcntl(fd, F_SETLK, &whole) == 0;
    }
    case lock_kind::record_part: {
        struct flock part {};
        part.l_type = F_WRLCK;
        part.l_whence = SEEK_SET;
        part.l_start = 100;
        part.l_len = 100;
        return fcntl(fd, F_SETLK, &part) == 0;
    }
    case lock_kind::record_on_last_bytes: {
        struct flock last {};
        last.l_type = F_WRLCK;
        last.l_whence = SEEK_SET;
        last.l_start = std::numeric_limits<off_t>::max() - 14;
        last.l_len = 15;
        return fcntl(fd, F_SETLK, &last) == 0;
    }
    }
    return false;
}

class LockedByAnotherProcess : public testing::TestWithParam<lock_case> {};

TEST_P(LockedByAnotherProcess, IsRefusedAndLeftAsItIs) {
    temp_folder folder;
    const fs::path report = folder.path() / "report.txt";
    const std::string kept = "another program's data\n";
    tool_run::write_file(report, kept);
    // Close-on-exec: the tool must not share this open file and its flock.
    int fd = open(report.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(take_lock(fd, GetParam().kind));

    piped_tool tool(folder.path(), error_stream::separate);
    ASSERT_TRUE(tool.started());
    ASSERT_TRUE(tool.type("report.txt " + typical_values));
    tool.close_input();
    EXPECT_TRUE(tool_run::exited_with(tool.wait_for_end(), 1));
    close(fd);

    EXPECT_EQ(tool.out(), golden("filename_prompt.out"));
    EXPECT_EQ(tool.err(), refusal("report.txt", locked_reason));
    EXPECT_EQ(read_file(report), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockedByAnotherProcess,
    testing::Values(lock_case{"FlockExclusive", lock_kind::flock_exclusive},
                    lock_case{"FlockShared", lock_kind::flock_shared},
                    lock_case{"FcntlExclusive", lock_kind::record_exclusive},
                    lock_case{"FcntlShared", lock_kind::record_shared},
                    lock_case{"FcntlOnBytes100To199", lock_kind::record_part},
                    lock_case{"FcntlOnTheLastBytes", lock_kind::record_on_last_bytes}),
    [](const testing::TestParamInfo<lock_case>& info) { return std::string(info.param.name); });

// A report name that is a symbolic link in a sticky, world-writable folder
// (/tmp): another user's link is not followed, whatever the kernel's
// fs.protected_symlinks says, so that a link planted there cannot make the
// tool overwrite, or create, a file where that user could not write.
struct link_case {
    const char* name;
    const char* target;   // of the link "link.txt", in the folder
    bool target_exists;   // as a file another user's run must not touch
    bool link_by_other;   // the link owned by another user id
    bool folder_by_other; // the folder owned by that same user id
    mode_t folder_mode;
    bool followed;
};

void PrintTo(const link_case& c, std::ostream* os) {
    *os << c.name;
}

class LinkInASharedFolder : public testing::TestWithParam<link_case> {};

TEST_P(LinkInASharedFolder, IsFollowedOnlyWhenTheKernelRuleAllows) {
    const link_case& c = GetParam();
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a link owned by another user id";
    constexpr uid_t other_user = 4242;
    temp_folder folder;
    const fs::path target = folder.path() / c.target;
    const std::string kept = "another user's data\n";
    if (c.target_exists)
        tool_run::write_file(target, kept);
    ASSERT_EQ(symlink(c.target, (folder.path() / "link.txt").c_str()), 0);
    // A user namespace may map no other user id.
    if (c.link_by_other && fchownat(AT_FDCWD, (folder.path() / "link.txt").c_str(), other_user,
                                    other_user, AT_SYMLINK_NOFOLLOW) != 0)
        GTEST_SKIP() << "cannot give a link to another user id: " << std::strerror(errno);
    if (c.folder_by_other && chown(folder.path().c_str(), other_user, other_user) != 0)
        GTEST_SKIP() << "cannot give a folder to another user id: " << std::strerror(errno);
    ASSERT_EQ(chmod(folder.path().c_str(), c.folder_mode), 0);

    tool_run::run_result r =
        tool_run::run_tool(folder.path(), "link.txt " + typical_values, error_stream::separate);

    EXPECT_TRUE(tool_run::exited_with(r.status, 1));
    if (c.followed) {
        std::string shown = golden("typical_run.out");
        const std::string named = "   report.txt \r\n";
        ASSERT_NE(shown.find(named), std::string::npos);
        shown.replace(shown.find(named), named.size(), "   link.txt \r\n");
        EXPECT_EQ(r.out, shown);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(read_file(target), golden("typical_run.report"));
    } else {
        EXPECT_EQ(r.out, golden("filename_prompt.out"));
        EXPECT_EQ(r.err,
                  refusal("link.txt",
                          "it is another user's symbolic link in a world-writable sticky folder"));
        EXPECT_EQ(read_file(target), c.target_exists ? std::optional(kept) : std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkInASharedFolder,
    testing::Values(
        link_case{"AnotherUsersToAFile", "victim.txt", true, true, false, 01777, false},
        link_case{"AnotherUsersDangling", "made.txt", false, true, false, 01777, false},
        link_case{"OwnLink", "mine.txt", true, false, false, 01777, true},
        link_case{"OwnLinkInAnotherUsersFolder", "mine.txt", true, false, true, 01777, true},
        link_case{"FolderOwnersLink", "theirs.txt", true, true, true, 01777, true},
        link_case{"AnotherUsersInAFolderNotShared", "victim.txt", true, true, false, 0755, true},
        link_case{"AnotherUsersInAWorldWritableFolderNotSticky", "victim.txt", true, true, false,
                  0777, true},
        link_case{"AnotherUsersInAStickyFolderNotWorldWritable", "victim.txt", true, true, false,
                  01775, true}),
    [](const testing::TestParamInfo<link_case>& info) { return std::string(info.param.name); });

// The same rule at every link of the way, not only the name's last part: a
// chain of links, or a link to a folder, through another user's link in a
// shared folder is refused wherever that link stands. The outer folder (not
// shared) holds "victim.txt", the folder "shared" (1777) and "plain" (0755).
struct chain_link {
    const char* at; // in the outer folder
    const char* to; // a leading '~' stands for the outer folder's path
    bool by_other;
};

struct chain_case {
    const char* name;
    const char* typed;
    std::vector<chain_link> links;
    const char* reason; // nullptr: followed to victim.txt
};

void PrintTo(const chain_case& c, std::ostream* os) {
    *os << c.name;
}

const char* const own_link_reason =
    "it is another user's symbolic link in a world-writable sticky folder";
const char* const link_on_the_way_reason =
    "it leads through another user's symbolic link in a world-writable sticky folder";

// The shown console of a run that wrote the typical report under `name`.
std::string typical_run_shown_as(const std::string& name) {
    std::string shown = golden("typical_run.out");
    const std::string named = "   report.txt \r\n";
    const std::size_t at = shown.find(named);
    if (at != std::string::npos)
        shown.replace(at, named.size(), "   " + name + " \r\n");
    return shown;
}

class LinkChain : public testing::TestWithParam<chain_case> {};

TEST_P(LinkChain, IsFollowedOnlyWhereEveryLinkIsAllowed) {
    const chain_case& c = GetParam();
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a link owned by another user id";
    constexpr uid_t other_user = 4242;
    temp_folder folder;
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    const fs::path victim = folder.path() / "victim.txt";
    const std::string kept = "another user's data\n";
    tool_run::write_file(victim, kept);
    fs::create_directory(folder.path() / "shared");
    fs::create_directory(folder.path() / "plain");
    ASSERT_EQ(chmod((folder.path() / "shared").c_str(), 01777), 0);
    ASSERT_EQ(chmod((folder.path() / "plain").c_str(), 0755), 0);
    for (const chain_link& link : c.links) {
        std::string to = link.to;
        if (to[0] == '~')
            to = folder.path().string() + to.substr(1);
        const fs::path at = folder.path() / link.at;
        ASSERT_EQ(symlink(to.c_str(), at.c_str()), 0) << link.at;
        if (link.by_other &&
            fchownat(AT_FDCWD, at.c_str(), other_user, other_user, AT_SYMLINK_NOFOLLOW) != 0)
            GTEST_SKIP() << "cannot give a link to another user id: " << std::strerror(errno);
    }

    tool_run::run_result r =
        tool_run::run_tool(folder.path(), c.typed + (" " + typical_values), error_stream::separate);

    EXPECT_TRUE(tool_run::exited_with(r.status, 1));
    if (c.reason == nullptr) {
        EXPECT_EQ(r.out, typical_run_shown_as(c.typed));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(read_file(victim), golden("typical_run.report"));
    } else {
        EXPECT_EQ(r.out, golden("filename_prompt.out"));
        EXPECT_EQ(r.err, refusal(c.typed, c.reason));
        EXPECT_EQ(read_file(victim), kept);
    }
    // Nothing made on the way, wherever the refusal came.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "shared"), {}),
              std::count_if(c.links.begin(), c.links.end(), [](const chain_link& l) {
                  return std::string_view(l.at).substr(0, 7) == "shared/";
              }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkChain,
    testing::Values(
        chain_case{"OwnChain",
                   "shared/a",
                   {{"shared/a", "b", false}, {"shared/b", "../victim.txt", false}},
                   nullptr},
        chain_case{"AnotherUsersFirst",
                   "shared/a",
                   {{"shared/a", "b", true},
                    {"shared/b", "c", false},
                    {"shared/c", "../victim.txt", false}},
                   own_link_reason},
        chain_case{"AnotherUsersSecond",
                   "shared/a",
                   {{"shared/a", "b", false},
                    {"shared/b", "c", true},
                    {"shared/c", "../victim.txt", false}},
                   link_on_the_way_reason},
        chain_case{"AnotherUsersLast",
                   "shared/a",
                   {{"shared/a", "b", false},
                    {"shared/b", "c", false},
                    {"shared/c", "../victim.txt", true}},
                   link_on_the_way_reason},
        chain_case{"AnotherUsersByAbsoluteNames",
                   "shared/a",
                   {{"shared/a", "~/shared/b", false}, {"shared/b", "~/victim.txt", true}},
                   link_on_the_way_reason},
        chain_case{"OwnLinkOutsideToAnotherUsersInside",
                   "outside",
                   {{"outside", "shared/b", false}, {"shared/b", "../victim.txt", true}},
                   link_on_the_way_reason},
        chain_case{"AnotherUsersLinkToAFolder",
                   "shared/up/victim.txt",
                   {{"shared/up", "..", true}},
                   link_on_the_way_reason},
        chain_case{
            "OwnLinkToAFolder", "shared/up/victim.txt", {{"shared/up", "..", false}}, nullptr},
        chain_case{"AnotherUsersInAFolderNotShared",
                   "shared/a",
                   {{"shared/a", "../plain/b", false}, {"plain/b", "../victim.txt", true}},
                   nullptr},
        chain_case{"FromAFolderLinkToAnotherUsersLink",
                   "shared/up/shared/b",
                   {{"shared/up", "..", false}, {"shared/b", "../victim.txt", true}},
                   link_on_the_way_reason}),
    [](const testing::TestParamInfo<chain_case>& info) { return std::string(info.param.name); });

// The kernel's limit of 40 links on one name's way, own links all: the 40th
// is followed, the 41st is too many.
struct link_count_case {
    const char* name;
    int links;
    const char* reason; // nullptr: followed to victim.txt
};

void PrintTo(const link_count_case& c, std::ostream* os) {
    *os << c.name;
}

class LinkCount : public testing::TestWithParam<link_count_case> {};

TEST_P(LinkCount, IsTheKernelsLimit) {
    const link_count_case& c = GetParam();
    temp_folder folder;
    const fs::path victim = folder.path() / "victim.txt";
    tool_run::write_file(victim, "before\n");
    for (int i = 1; i <= c.links; ++i) {
        const std::string to = i == c.links ? "victim.txt" : "l" + std::to_string(i + 1);
        ASSERT_EQ(symlink(to.c_str(), (folder.path() / ("l" + std::to_string(i))).c_str()), 0);
    }

    tool_run::run_result r =
        tool_run::run_tool(folder.path(), "l1 " + typical_values, error_stream::separate);

    EXPECT_TRUE(tool_run::exited_with(r.status, 1));
    if (c.reason == nullptr) {
        EXPECT_EQ(r.out, typical_run_shown_as("l1"));
        EXPECT_EQ(read_file(victim), golden("typical_run.report"));
    } else {
        EXPECT_EQ(r.err, refusal("l1", c.reason));
        EXPECT_EQ(read_file(victim), "before\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkCount,
                         testing::Values(link_count_case{"Forty", 40, nullptr},
                                         link_count_case{"FortyOne", 41,
                                                         "Too many levels of symbolic links"}),
                         [](const testing::TestParamInfo<link_count_case>& info) {
                             return std::string(info.param.name);
                         });

// An existing regular file or FIFO in a sticky, world-writable folder that
// neither this user nor the folder's owner owns is not opened, as the
// kernel's fs.protected_regular and fs.protected_fifos refuse it: the report
// would go where that user reads it, or the run would wait on that user's
// FIFO. The folder is made by this user and given to the folder's owner.
enum class owner { this_user, folder_owner, another_user };

struct planted_file_case {
    const char* name;
    bool fifo;
    owner file_owner;
    bool folder_by_other; // the folder's owner another user id (not the file's)
    mode_t folder_mode;
    const char* reason; // nullptr: the report goes into it
};

void PrintTo(const planted_file_case& c, std::ostream* os) {
    *os << c.name;
}

class FileInASharedFolder : public testing::TestWithParam<planted_file_case> {};

TEST_P(FileInASharedFolder, IsUsedOnlyWhenTheKernelRuleAllows) {
    const planted_file_case& c = GetParam();
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a file owned by another user id";
    constexpr uid_t folder_user = 4243;
    constexpr uid_t other_user = 4242;
    temp_folder folder;
    const fs::path file = folder.path() / "report.txt";
    const std::string kept = "another user's data\n";
    if (c.fifo)
        ASSERT_EQ(mkfifo(file.c_str(), 0666), 0);
    else
        tool_run::write_file(file, kept);
    const uid_t folder_uid = c.folder_by_other ? folder_user : 0;
    const uid_t file_uid = c.file_owner == owner::this_user      ? 0
                           : c.file_owner == owner::folder_owner ? folder_uid
                                                                 : other_user;
    if (chown(file.c_str(), file_uid, file_uid) != 0 ||
        chown(folder.path().c_str(), folder_uid, folder_uid) != 0)
        GTEST_SKIP() << "cannot give a file to another user id: " << std::strerror(errno);
    ASSERT_EQ(chmod(folder.path().c_str(), c.folder_mode), 0);
    // A reader, so that a FIFO taken is written at once; one refused never
    // sees a writer.
    int reader = c.fifo ? open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    ASSERT_TRUE(!c.fifo || reader >= 0);

    tool_run::run_result r =
        tool_run::run_tool(folder.path(), "report.txt " + typical_values, error_stream::separate);

    EXPECT_TRUE(tool_run::exited_with(r.status, 1));
    std::string written;
    if (c.fifo) {
        // The tool has ended: what it wrote, if anything, is there now.
        char bytes[4096];
        ssize_t got = 0;
        while ((got = read(reader, bytes, sizeof bytes)) > 0)
            written.append(bytes, static_cast<std::size_t>(got));
        close(reader);
    } else {
        written = read_file(file).value_or("");
    }
    if (c.reason == nullptr) {
        EXPECT_EQ(r.out, golden("typical_run.out"));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(written, golden("typical_run.report"));
    } else {
        EXPECT_EQ(r.out, golden("filename_prompt.out"));
        EXPECT_EQ(r.err, refusal("report.txt", c.reason));
        EXPECT_EQ(written, c.fifo ? "" : kept);
    }
}

const char* const planted_file_reason =
    "it is another user's file in a world-writable sticky folder";
const char* const planted_fifo_reason =
    "it is another user's FIFO in a world-writable sticky folder";

INSTANTIATE_TEST_SUITE_P(
    Cases, FileInASharedFolder,
    testing::Values(
        planted_file_case{"AnotherUsersFile", false, owner::another_user, false, 01777,
                          planted_file_reason},
        planted_file_case{"AnotherUsersFileInAnotherUsersFolder", false, owner::another_user, true,
                          01777, planted_file_reason},
        planted_file_case{"AnotherUsersFifo", true, owner::another_user, false, 01777,
                          planted_fifo_reason},
        planted_file_case{"OwnFileInAnotherUsersFolder", false, owner::this_user, true, 01777,
                          nullptr},
        planted_file_case{"FolderOwnersFile", false, owner::folder_owner, true, 01777, nullptr},
        planted_file_case{"FolderOwnersFifo", true, owner::folder_owner, true, 01777, nullptr},
        planted_file_case{"AnotherUsersFileInAFolderNotShared", false, owner::another_user, false,
                          0755, nullptr},
        planted_file_case{"AnotherUsersFileInAWorldWritableFolderNotSticky", false,
                          owner::another_user, false, 0777, nullptr},
        planted_file_case{"AnotherUsersFifoInAStickyFolderNotWorldWritable", true,
                          owner::another_user, false, 01775, nullptr}),
    [](const testing::TestParamInfo<planted_file_case>& info) {
        return std::string(info.param.name);
    });

// A name that another program changes between the tool's look at it and its
// open is refused as such, and nothing is written anywhere. strace holds the
// tool at its second open of the name for three seconds, and the test changes
// the name meanwhile.
enum class name_change { replaced_by_a_file, replaced_by_a_link, removed, made };

struct name_change_case {
    const char* name;
    bool existed; // report.txt before the run
    name_change change;
};

void PrintTo(const name_change_case& c, std::ostream* os) {
    *os << c.name;
}

// True once a child of `pid` (strace's, the tool among them) stands at the
// entry of an openat for writing; false at the limit or when `pid` ended.
bool child_at_open_for_writing(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    const std::string children_path =
        "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<std::string> children = read_file(children_path);
        if (!children)
            return false;
        std::istringstream list(*children);
        for (long child = 0; list >> child;) {
            const std::string call =
                read_file("/proc/" + std::to_string(child) + "/syscall").value_or("");
            unsigned long number = 0;
            unsigned long folder = 0;
            unsigned long name = 0;
            unsigned long flags = 0;
            if (std::sscanf(call.c_str(), "%lu %lx %lx %lx", &number, &folder, &name, &flags) ==
                    4 &&
                number == SYS_openat && (flags & O_ACCMODE) == O_WRONLY)
                return true;
        }
        poll(nullptr, 0, 1);
    }
    return false;
}

class NameChangedWhileOpened : public testing::TestWithParam<name_change_case> {};

TEST_P(NameChangedWhileOpened, IsToldAndNothingIsWritten) {
    const name_change_case& c = GetParam();
    if (std::string why = traced_tool::why_not_traced(); !why.empty())
        GTEST_SKIP() << why;
    const std::string tool = traced_tool::tool_path();
    temp_folder folder;
    temp_folder io;
    const fs::path report = folder.path() / "report.txt";
    const fs::path other = folder.path() / "other.txt";
    if (c.existed)
        tool_run::write_file(report, "the first file\n");
    tool_run::write_file(other, "the second file\n");
    tool_run::write_file(io.path() / "in", "report.txt " + typical_values);
    int in = open((io.path() / "in").c_str(), O_RDONLY | O_CLOEXEC);
    int out = open_for_writing(io.path() / "out");
    int err = open_for_writing(io.path() / "err");
    ASSERT_TRUE(in >= 0 && out >= 0 && err >= 0);
    const tool_run::tool_command traced(tool_run::tool_command::words_only{},
                                        {"strace", "-o", "/dev/null", "--quiet=all", "-P",
                                         "report.txt", "-e", "trace=openat", "-e",
                                         "inject=openat:delay_enter=3000000:when=2", tool});

    tool_run::tool_process strace{
        tool_run::start_program(folder.path(), {in, out, err}, traced, RLIM_INFINITY)};
    for (int fd : {in, out, err})
        close(fd);
    ASSERT_GT(strace.pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + tool_run::patience;
    ASSERT_TRUE(child_at_open_for_writing(strace.pid, deadline))
        << "the tool did not come to its second open of the name";
    switch (c.change) {
    case name_change::replaced_by_a_file:
    case name_change::made:
        ASSERT_EQ(rename(other.c_str(), report.c_str()), 0);
        break;
    case name_change::replaced_by_a_link:
        ASSERT_EQ(unlink(report.c_str()), 0);
        ASSERT_EQ(symlink("other.txt", report.c_str()), 0);
        break;
    case name_change::removed:
        ASSERT_EQ(unlink(report.c_str()), 0);
        break;
    }

    strace.ended = true;
    EXPECT_TRUE(tool_run::exited_with(tool_run::wait_for_exit(strace.pid), 1));
    EXPECT_EQ(read_file(io.path() / "out"), golden("filename_prompt.out"));
    EXPECT_EQ(read_file(io.path() / "err"),
              refusal("report.txt", "it changed while the tool opened it"));
    const bool moved = c.change == name_change::replaced_by_a_file || c.change == name_change::made;
    EXPECT_EQ(read_file(moved ? report : other), "the second file\n");
    if (c.change == name_change::removed) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(report)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameChangedWhileOpened,
    testing::Values(name_change_case{"ReplacedByAnotherFile", true,
                                     name_change::replaced_by_a_file},
                    name_change_case{"ReplacedByALink", true, name_change::replaced_by_a_link},
                    name_change_case{"Removed", true, name_change::removed},
                    name_change_case{"MadeByAnotherProgram", false, name_change::made}),
    [](const testing::TestParamInfo<name_change_case>& info) {
        return std::string(info.param.name);
    });

// A Windows lock keeps every other program out of the bytes it covers, so a
// Windows run keeps none on the report's bytes while it waits at a prompt.
// Wine shows Windows locks to the host as record locks.
TEST(ReportLockOnWindows, NoneIsLeftOnTheReportWhileTheToolWaits) {
    if (!tool_run::tool_is_windows_build())
        GTEST_SKIP() << "for a Windows build under wine (QUELMAR_TOOL_SYSTEM=windows)";
    temp_folder folder;
    piped_tool tool(folder.path(), error_stream::separate);
    ASSERT_NO_FATAL_FAILURE(run_to_first_value(tool));

    int fd = open((folder.path() / "report.txt").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock first_byte {};
    first_byte.l_type = F_WRLCK;
    first_byte.l_whence = SEEK_SET;
    first_byte.l_start = 0;
    first_byte.l_len = 1;
    EXPECT_EQ(fcntl(fd, F_GETLK, &first_byte), 0);
    close(fd);
    EXPECT_EQ(first_byte.l_type, F_UNLCK)
        << "process " << first_byte.l_pid << " holds a lock on " << first_byte.l_len
        << " bytes from byte " << first_byte.l_start << " (0 bytes: to the end)";

    ASSERT_NO_FATAL_FAILURE(finish_typical_run(tool));
    EXPECT_EQ(read_file(folder.path() / "report.txt"), golden("typical_run.report"));
}

// The report loses its last name while the tool writes it: what was written
// is gone, and the run ends as on a write error, without the closing lines.
struct deleted_case {
    const char* name;
    const char* removed; // under the folder
};

void PrintTo(const deleted_case& c, std::ostream* os) {
    *os << c.name;
}

class DeletedWhileWritten : public testing::TestWithParam<deleted_case> {};

TEST_P(DeletedWhileWritten, IsToldAsAWriteError) {
    temp_folder folder;
    ASSERT_TRUE(fs::create_directory(folder.path() / "dd"));
    piped_tool tool(folder.path(), error_stream::separate);
    ASSERT_TRUE(tool.started());
    ASSERT_TRUE(tool.type("dd/r.txt\n"));
    ASSERT_TRUE(tool.wait_for_text(" Enter inertia of disk  1 \r\n"));

    ASSERT_TRUE(fs::exists(folder.path() / "dd/r.txt"));
    fs::remove_all(folder.path() / GetParam().removed);
    ASSERT_TRUE(tool.type(typical_values));
    tool.close_input();

    EXPECT_TRUE(tool_run::exited_with(tool.wait_for_end(), 1));
    EXPECT_EQ(tool.out(), golden("typical_run_without_closing.out"));
    EXPECT_EQ(
        tool.err(),
        "\r\n Cannot write output file dd/r.txt: it was deleted while the tool wrote it \r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, DeletedWhileWritten,
                         testing::Values(deleted_case{"FolderRemoved", "dd"},
                                         deleted_case{"FileRemoved", "dd/r.txt"}),
                         [](const testing::TestParamInfo<deleted_case>& info) {
                             return std::string(info.param.name);
                         });

TEST(ReportLength, BytesWrittenByAnotherProgramMeanwhileDoNotStayAfterTheReport) {
    temp_folder folder;
    piped_tool tool(folder.path(), error_stream::separate);
    ASSERT_NO_FATAL_FAILURE(run_to_first_value(tool));

    // Longer than the report, so that only a cut to its length removes it.
    const std::string other(4000, 'x');
    int fd = open((folder.path() / "report.txt").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, other.data(), other.size()), static_cast<ssize_t>(other.size()));
    close(fd);

    ASSERT_NO_FATAL_FAILURE(finish_typical_run(tool));
    EXPECT_EQ(read_file(folder.path() / "report.txt"), golden("typical_run.report"));
}

// A FIFO without a reader blocks the open of the report; the prompts before
// it must already show, even when the console is a pipe and the input a file.
TEST(ReportToAFifo, PromptShowsWhileTheOpenWaitsForAReader) {
    temp_folder folder;
    temp_folder io;
    const fs::path fifo = folder.path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    tool_run::write_file(io.path() / "in", "fifo " + typical_values);
    int console[2] = {-1, -1};
    ASSERT_EQ(pipe2(console, O_CLOEXEC), 0);
    int in = open((io.path() / "in").c_str(), O_RDONLY | O_CLOEXEC);
    int err = open_for_writing(io.path() / "err");
    ASSERT_TRUE(in >= 0 && err >= 0);

    tool_run::tool_process tool{tool_run::start_tool(folder.path(), {in, console[1], err})};
    for (int fd : {in, console[1], err})
        close(fd);
    ASSERT_GT(tool.pid, 0);

    std::string shown;
    std::size_t seen = 0;
    auto deadline = std::chrono::steady_clock::now() + tool_run::patience;
    EXPECT_TRUE(
        tool_run::read_until(console[0], shown, seen, " Enter output filename \r\n", deadline))
        << "while the open waits for a reader";

    // Now the reader comes, and the run goes on to its end.
    // Opened without waiting, in case the tool never comes; the report then
    // shows that the tool opened the FIFO, and its end, that it closed it.
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    pollfd report_ready{reader, POLLIN, 0};
    ASSERT_EQ(poll(&report_ready, 1, tool_run::milliseconds_left(deadline + tool_run::patience)), 1)
        << "no report came";
    std::string report;
    bool report_ended =
        tool_run::read_to_end(reader, deadline + tool_run::patience, report).has_value();
    close(reader);
    bool console_ended =
        tool_run::read_to_end(console[0], deadline + tool_run::patience, shown).has_value();
    close(console[0]);
    EXPECT_TRUE(report_ended) << "the tool did not close the report FIFO";
    EXPECT_TRUE(console_ended) << "the tool did not close its console";
    tool.ended = true;
    EXPECT_TRUE(tool_run::exited_with(tool_run::wait_for_exit(tool.pid), 1));
    std::string console_expected = golden("typical_run.out");
    const std::string named = "   report.txt \r\n";
    std::size_t at = console_expected.find(named);
    ASSERT_NE(at, std::string::npos);
    console_expected.replace(at, named.size(), "   fifo \r\n");
    EXPECT_EQ(shown, console_expected);
    EXPECT_EQ(report, golden("typical_run.report"));
    EXPECT_EQ(read_file(io.path() / "err"), "");
}

} // namespace

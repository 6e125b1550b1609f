// The console output is flushed before a read of standard input waits, and
// only then; a stream that fails tells what failed, once, and no words.

#include "streams/byte_order_mark.h"
#include "streams/input_stream.h"
#include "streams/output_sink.h"
#include "typed_input.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::string_literals;

struct pipe_ends {
    int read = -1;
    int write = -1;
    pipe_ends() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
    ~pipe_ends() {
        for (int fd : {read, write})
            if (fd >= 0)
                close(fd);
    }
    pipe_ends(const pipe_ends&) = delete;
    pipe_ends& operator=(const pipe_ends&) = delete;
};

// A read that finds input ready, or the end, does not wait, so the output
// stays in its block.
TEST(FlushBeforeWait, InputAtHandKeepsTheOutputBuffered) {
    pipe_ends console;
    pipe_ends typed;
    ASSERT_GE(console.read, 0);
    ASSERT_GE(typed.read, 0);
    output_sink sink;
    open_sink(sink, console.write, false);
    put_text(sink, "prompt\n");
    input_stream in;
    in.handle = typed.read;
    in.flush_before_wait = &sink;

    ASSERT_EQ(write(typed.write, "5", 1), 1);
    EXPECT_EQ(peek_byte(in), '5');
    take_byte(in);
    EXPECT_EQ(sink.used, 8u);

    close(typed.write);
    typed.write = -1;
    EXPECT_EQ(peek_byte(in), end_of_input);
    EXPECT_EQ(sink.used, 8u);
}

// Every failure a stream tells, in order.
struct heard_failures {
    std::vector<stream_failure> told;
    failure_listener listener() {
        return [this](const stream_failure& f) { told.push_back(f); };
    }
};

// Opened the wrong way round, the null device fails every read or write with
// EBADF, and never raises a signal.
struct null_device {
    int fd;
    explicit null_device(int flags) : fd(open("/dev/null", flags | O_CLOEXEC)) {}
    ~null_device() {
        if (fd >= 0)
            close(fd);
    }
    null_device(const null_device&) = delete;
    null_device& operator=(const null_device&) = delete;
};

TEST(StreamFailure, AFailedWriteIsToldOnceWithTheSystemsError) {
    null_device device(O_RDONLY);
    ASSERT_GE(device.fd, 0);
    heard_failures heard;
    output_sink sink;
    open_sink(sink, device.fd, true);
    sink.tell_failure = heard.listener();
    put_text(sink, "first\n");
    put_text(sink, "second\n");

    ASSERT_EQ(heard.told.size(), 1u);
    EXPECT_EQ(heard.told[0].cause, failure_cause::system_error);
    EXPECT_EQ(heard.told[0].error, EBADF);
    EXPECT_EQ(sink.error, EBADF);
}

TEST(StreamFailure, AFailedReadIsToldOnceAndEndsTheInput) {
    null_device device(O_WRONLY);
    ASSERT_GE(device.fd, 0);
    heard_failures heard;
    input_stream in;
    in.handle = device.fd;
    in.tell_failure = heard.listener();

    EXPECT_EQ(peek_byte(in), end_of_input);
    EXPECT_EQ(peek_byte(in), end_of_input);
    ASSERT_EQ(heard.told.size(), 1u);
    EXPECT_EQ(heard.told[0].cause, failure_cause::system_error);
    EXPECT_EQ(heard.told[0].error, EBADF);
}

// Either byte order of the UTF-16 mark is told as such, and nothing of the
// input is read after it.
TEST(StreamFailure, AUtf16MarkIsToldAsItsOwnCause) {
    for (const std::string& typed : {std::string("\xff\xfer"), std::string("\xfe\xffr")}) {
        heard_failures heard;
        input_stream in;
        open_text_input(in, typed);
        in.tell_failure = heard.listener();
        take_byte_order_mark(in);

        ASSERT_EQ(heard.told.size(), 1u);
        EXPECT_EQ(heard.told[0].cause, failure_cause::utf16_input);
        EXPECT_EQ(peek_byte(in), end_of_input);
    }
}

// Input that begins like a byte-order mark and is not one keeps every byte;
// a mark is taken, or told, only when all its bytes are there. The mark's
// bytes come from the code points, not from the code's own strings.
struct mark_case {
    const char* name;
    std::string typed;
    std::string left; // what the input holds after the mark is looked at
    std::optional<failure_cause> told;
};

void PrintTo(const mark_case& c, std::ostream* os) {
    *os << c.name;
}

// U+FEFF in UTF-8, and the two UTF-32 forms of it.
const std::string utf8_mark = {'\xef', '\xbb', '\xbf'};
const std::string utf32_little = {'\xff', '\xfe', '\0', '\0'};
const std::string utf32_big = {'\0', '\0', '\xfe', '\xff'};

class ByteOrderMark : public testing::TestWithParam<mark_case> {};

TEST_P(ByteOrderMark, IsTakenOrToldOnlyWhenWhole) {
    const mark_case& c = GetParam();
    heard_failures heard;
    input_stream in;
    open_text_input(in, c.typed);
    in.tell_failure = heard.listener();
    take_byte_order_mark(in);

    std::string left;
    for (int byte = peek_byte(in); byte != end_of_input; byte = peek_byte(in)) {
        left += static_cast<char>(byte);
        take_byte(in);
    }
    EXPECT_EQ(left, c.left);
    if (c.told) {
        ASSERT_EQ(heard.told.size(), 1u);
        EXPECT_EQ(heard.told[0].cause, *c.told);
    } else {
        EXPECT_TRUE(heard.told.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ByteOrderMark,
    testing::Values(
        mark_case{"Utf8Mark", utf8_mark + "r.txt", "r.txt", std::nullopt},
        // U+FEC0 and U+FE3F: the mark's first two bytes, or its first and last.
        mark_case{"NameBeginningWithUFEC0", "\xef\xbb\x80r", "\xef\xbb\x80r", std::nullopt},
        mark_case{"NameBeginningWithUFE3F", "\xef\xb8\xbfr", "\xef\xb8\xbfr", std::nullopt},
        mark_case{"FirstTwoBytesOfTheMarkAlone", "\xef\xbb", "\xef\xbb", std::nullopt},
        mark_case{"OneLetter", "r", "r", std::nullopt},
        mark_case{"Utf16Little", "\xff\xfer\0"s, "", failure_cause::utf16_input},
        mark_case{"Utf16Big", "\xfe\xff\0r"s, "", failure_cause::utf16_input},
        mark_case{"Utf16LittleMarkAlone", "\xff\xfe", "", failure_cause::utf16_input},
        mark_case{"Utf16LittleThenOneZero", "\xff\xfe\0r"s, "", failure_cause::utf16_input},
        mark_case{"Utf32Little", utf32_little + "r\0\0\0"s, "", failure_cause::utf32_input},
        mark_case{"Utf32Big", utf32_big + "\0\0\0r"s, "", failure_cause::utf32_input},
        mark_case{"Utf32LittleMarkAlone", utf32_little, "", failure_cause::utf32_input},
        mark_case{"Utf32BigMarkAlone", utf32_big, "", failure_cause::utf32_input},
        mark_case{"ZerosThenNoMark", "\0\0\xfe\xfe"s, "\0\0\xfe\xfe"s, std::nullopt},
        mark_case{"ZerosThenHalfAMark", "\0\0\xfe"s, "\0\0\xfe"s, std::nullopt},
        mark_case{"ByteFFThenNoMark", "\xff\xfdr", "\xff\xfdr", std::nullopt},
        mark_case{"ByteFEThenNoMark", "\xfe\xfer", "\xfe\xfer", std::nullopt}),
    [](const testing::TestParamInfo<mark_case>& info) { return std::string(info.param.name); });

// Without a listener a failure goes untold, and the stream still ends.
TEST(StreamFailure, NoListenerTellsNothing) {
    input_stream in;
    open_text_input(in, "\xff\xfe");
    take_byte_order_mark(in);
    EXPECT_EQ(peek_byte(in), end_of_input);
}

} // namespace

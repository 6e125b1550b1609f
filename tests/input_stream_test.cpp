// The console output is flushed before a read of standard input waits, and
// only then; a stream that fails tells what failed, once, and no words.

#include "streams/byte_order_mark.h"
#include "streams/input_stream.h"
#include "streams/output_sink.h"
#include "typed_input.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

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

// Without a listener a failure goes untold, and the stream still ends.
TEST(StreamFailure, NoListenerTellsNothing) {
    input_stream in;
    open_text_input(in, "\xff\xfe");
    take_byte_order_mark(in);
    EXPECT_EQ(peek_byte(in), end_of_input);
}

} // namespace

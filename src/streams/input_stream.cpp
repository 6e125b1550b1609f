#include "streams/input_stream.h"

#include "streams/output_sink.h"

#include <algorithm>

namespace {

// Flushes the waiting output unless input is ready at once: a whole file fed
// in keeps its output in full blocks.
void flush_if_read_waits(input_stream& in) {
    if (in.flush_before_wait == nullptr || in.flush_before_wait->used == 0)
        return;
    if (!platform::ready_to_read(in.handle))
        flush_sink(*in.flush_before_wait);
}

void tell_read_failure(input_stream& in, stream_failure failure) {
    if (in.tell_failure)
        in.tell_failure(failure);
}

// Reads more input after what the buffer holds; false at the end or on a
// failure, which is told.
bool read_more(input_stream& in) {
    if (in.ended)
        return false;
    if (in.position > 0) {
        std::copy(in.buffer.begin() + static_cast<std::ptrdiff_t>(in.position),
                  in.buffer.begin() + static_cast<std::ptrdiff_t>(in.length), in.buffer.begin());
        in.length -= in.position;
        in.position = 0;
    }
    if (in.length == in.buffer.size())
        return false;
    flush_if_read_waits(in);
    platform::transfer got =
        platform::read_some(in.handle, in.buffer.data() + in.length, in.buffer.size() - in.length);
    if (got.count == 0) {
        // A read error leaves nothing more to read, the same as an end, but
        // is told.
        if (got.error != 0)
            tell_read_failure(in, {failure_cause::system_error, got.error});
        in.ended = true;
        return false;
    }
    in.length += got.count;
    return true;
}

} // namespace

int peek_byte(input_stream& in) {
    return peek_byte_at(in, 0);
}

int peek_byte_at(input_stream& in, std::size_t ahead) {
    while (in.position + ahead >= in.length)
        if (!read_more(in))
            return end_of_input;
    return static_cast<unsigned char>(in.buffer[in.position + ahead]);
}

void fail_input(input_stream& in, failure_cause cause) {
    tell_read_failure(in, {cause, 0});
    in.position = in.length;
    in.ended = true;
}

void take_byte(input_stream& in) {
    if (in.position < in.length)
        ++in.position;
}

bool is_blank_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void skip_blank_space(input_stream& in) {
    while (is_blank_space(peek_byte(in)))
        take_byte(in);
}

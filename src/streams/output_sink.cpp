/*
 * Buffers text for a system stream, turning each LF into CR LF, and writes a block when the buffer
 * fills or on flush. The first write error is kept in the sink and reported once, and it stops
 * every later write.
 */
#include "streams/output_sink.h"

namespace {

void write_all(output_sink& sink, const char* data, std::size_t size) {
    if (sink.error != 0)
        return;
    sink.error = platform::write_all(sink.handle, std::string_view(data, size));
    if (sink.error != 0 && sink.tell_failure)
        sink.tell_failure({failure_cause::system_error, sink.error});
}

void put_byte(output_sink& sink, char byte) {
    sink.buffer[sink.used++] = byte;
    if (sink.used == sink.buffer.size()) {
        write_all(sink, sink.buffer.data(), sink.used);
        sink.used = 0;
    }
}

} // namespace

// Reopening drops anything buffered and clears a kept error.
void open_sink(output_sink& sink, platform::stream handle, bool immediate) {
    sink.handle = handle;
    sink.immediate = immediate;
    sink.used = 0;
    sink.error = 0;
}

void put_text(output_sink& sink, std::string_view text) {
    for (char c : text) {
        if (c == '\n')
            put_byte(sink, '\r');
        put_byte(sink, c);
    }
    if (sink.immediate)
        flush_sink(sink);
}

void flush_sink(output_sink& sink) {
    if (sink.used > 0)
        write_all(sink, sink.buffer.data(), sink.used);
    sink.used = 0;
}

#include "streams/byte_order_mark.h"

#include <string_view>

namespace {

// True when the next bytes are `mark`. Looks no further than the bytes that
// match, so that a person typing at a terminal is never waited on for more.
bool starts_with(input_stream& in, std::string_view mark) {
    for (std::size_t i = 0; i < mark.size(); ++i)
        if (peek_byte_at(in, i) != static_cast<unsigned char>(mark[i]))
            return false;
    return true;
}

} // namespace

void take_byte_order_mark(input_stream& in) {
    using namespace std::string_view_literals;
    if (starts_with(in, "\xef\xbb\xbf"sv)) {
        for (int i = 0; i < 3; ++i)
            take_byte(in);
    } else if (starts_with(in, "\xff\xfe\0\0"sv) || starts_with(in, "\0\0\xfe\xff"sv)) {
        // Before UTF-16: the little-endian UTF-32 mark begins with its mark.
        fail_input(in, failure_cause::utf32_input);
    } else if (starts_with(in, "\xff\xfe"sv) || starts_with(in, "\xfe\xff"sv)) {
        fail_input(in, failure_cause::utf16_input);
    }
}

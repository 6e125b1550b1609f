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
    if (starts_with(in, "\xef\xbb\xbf")) {
        for (int i = 0; i < 3; ++i)
            take_byte(in);
    } else if (starts_with(in, "\xff\xfe") || starts_with(in, "\xfe\xff")) {
        fail_input(in, failure_cause::utf16_input);
    }
}

#include "report/terminal_form.h"

#include <cstddef>

namespace {

bool continues(std::string_view text, std::size_t at, unsigned char low = 0x80,
               unsigned char high = 0xbf) {
    if (at >= text.size())
        return false;
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 character of two or more bytes that
// starts at `at`; 0 when there is none.
std::size_t character_length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xc2 && lead <= 0xdf)
        return continues(text, at + 1) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        // No overlong forms and no surrogates.
        const unsigned char low = lead == 0xe0 ? 0xa0 : 0x80;
        const unsigned char high = lead == 0xed ? 0x9f : 0xbf;
        return continues(text, at + 1, low, high) && continues(text, at + 2) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        // No overlong forms and nothing beyond U+10FFFF.
        const unsigned char low = lead == 0xf0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xf4 ? 0x8f : 0xbf;
        return continues(text, at + 1, low, high) && continues(text, at + 2) &&
                       continues(text, at + 3)
                   ? 4
                   : 0;
    }
    return 0;
}

char hex_digit(unsigned value) {
    return "0123456789ABCDEF"[value & 0xf];
}

// Appends `before`, the byte in two hexadecimal digits, then '>'.
void append_hex(std::string& s, std::string_view before, unsigned char byte) {
    s += before;
    s += hex_digit(byte >> 4);
    s += hex_digit(byte);
    s += '>';
}

// U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069 at `at`, three
// bytes long: the controls of the text's direction, which would turn the
// rest of the line around.
bool is_direction_control(std::string_view text, std::size_t at) {
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    if (static_cast<unsigned char>(text[at]) != 0xe2)
        return false;
    if (second == 0x80)
        return third == 0x8e || third == 0x8f || (third >= 0xaa && third <= 0xae);
    return second == 0x81 && third >= 0xa6 && third <= 0xa9;
}

} // namespace

std::string terminal_form(std::string_view name) {
    std::string s;
    s.reserve(name.size());
    std::size_t at = 0;
    while (at < name.size()) {
        const auto byte = static_cast<unsigned char>(name[at]);
        if (byte < 0x20 || byte == 0x7f) {
            s += '^';
            s += static_cast<char>(byte ^ 0x40);
            ++at;
        } else if (byte < 0x80) {
            s += name[at++];
        } else if (std::size_t length = character_length(name, at); length > 0) {
            // U+0080 to U+009F: 0xC2 followed by 0x80 to 0x9F.
            const auto second = static_cast<unsigned char>(name[at + 1]);
            if (byte == 0xc2 && second <= 0x9f) {
                append_hex(s, "<U+00", second);
            } else if (length == 3 && is_direction_control(name, at)) {
                // U+20xx: its last byte's value in the two digits after "20".
                const auto third = static_cast<unsigned char>(name[at + 2]);
                append_hex(s, "<U+20",
                           static_cast<unsigned char>(((second & 0x03) << 6) | (third & 0x3f)));
            } else
                s.append(name.substr(at, length));
            at += length;
        } else {
            if (byte <= 0x9f)
                append_hex(s, "<", byte);
            else
                s += name[at];
            ++at;
        }
    }
    return s;
}

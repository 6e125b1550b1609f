/*
 * Builds SVG as strings. num rounds coordinates to hundredths with integer arithmetic, and escaped
 * turns any bytes into well-formed XML text. element, text, line and polyline join escaped
 * attributes into elements. document wraps those elements with the header, a title, a description
 * and a white ground.
 */
#include "picture/svg_text.h"

#include <cmath>
#include <cstdint>

namespace svg {

std::string num(double v) {
    // Hundredths rounded half away from zero, in integers from here on.
    std::int64_t h = std::llround(v * 100);
    std::string out = h < 0 ? "-" : "";
    std::uint64_t a = static_cast<std::uint64_t>(h < 0 ? -h : h);
    out += std::to_string(a / 100);
    unsigned cents = static_cast<unsigned>(a % 100);
    // 3.1 becomes 310 hundredths, giving "3" then ".1" with the trailing 0 dropped. 305 gives
    // "3.05", and -0.004 rounds to 0 and prints "0".
    if (cents != 0) {
        out += '.';
        out += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            out += static_cast<char>('0' + cents % 10);
    }
    return out == "-0" ? "0" : out;
}

namespace {

// The length of the UTF-8 character at the start of `text` that XML allows
// (no surrogate, no overlong form, nothing past U+10FFFF, not U+FFFE or
// U+FFFF), or 0.
std::size_t xml_character_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // Leads below 0xC2 are ASCII, continuation bytes or the overlong two-byte leads; leads above
    // 0xF4 would pass U+10FFFF.
    std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || text.size() < length)
        return 0;
    // Keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // The least code point each length may carry; anything smaller is an overlong form. E2 80 AE
    // gives 0x202E, above 0x800, so it passes.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF ||
        c > 0x10FFFF)
        return 0;
    return length;
}

const char* hex_digits = "0123456789ABCDEF";

} // namespace

bool is_direction_control(std::string_view character) {
    // Every direction control is three bytes starting with E2: E2 80 then 8E, 8F or AA to AE, or
    // E2 81 then A6 to A9.
    if (character.size() != 3 || character[0] != '\xE2')
        return false;
    const auto second = static_cast<unsigned char>(character[1]);
    const auto third = static_cast<unsigned char>(character[2]);
    if (second == 0x80)
        return third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE);
    return second == 0x81 && third >= 0xA6 && third <= 0xA9;
}

namespace {

// "<U+202E>": the code point of a direction control, escaped.
std::string shown_code_point(std::string_view character) {
    // escaped calls this only on a character that is_direction_control accepted, so the input is
    // always three bytes with 4 + 6 + 6 payload bits.
    const char32_t c = ((static_cast<unsigned char>(character[0]) & 0x0Fu) << 12) |
                       ((static_cast<unsigned char>(character[1]) & 0x3Fu) << 6) |
                       (static_cast<unsigned char>(character[2]) & 0x3Fu);
    std::string out = "&lt;U+";
    // Four uppercase hex digits, so 0x202E is written as "&lt;U+202E&gt;".
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hex_digits[(c >> shift) & 0xF];
    return out + "&gt;";
}

} // namespace

std::string escaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // A name from the command line may be any bytes; XML takes only
            // characters, so a byte outside one is shown by its value.
            const std::size_t n = xml_character_length(text.substr(i));
            if (n == 0) {
                out += "&lt;";
                out += hex_digits[c >> 4];
                out += hex_digits[c & 0xF];
                out += "&gt;";
                // Moves one byte on, so the next byte is tried again as a character start: C3 41
                // gives "<C3>A".
                ++i;
            } else {
                std::string_view character = text.substr(i, n);
                if (is_direction_control(character))
                    out += shown_code_point(character);
                else
                    out.append(character);
                i += n;
            }
            continue;
        }
        ++i;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // '"' is escaped because attributes are written in double quotes; the apostrophe needs
        // nothing.
        case '"':
            out += "&quot;";
            break;
        default:
            // Controls are no XML characters: caret notation, as ESC is ^[.
            if (c < 0x20 || c == 0x7F) {
                out += '^';
                out += static_cast<char>(c ^ 0x40);
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

namespace {

std::string attribute_text(const attributes& attrs) {
    std::string out;
    for (const auto& [name, value] : attrs)
        out += " " + name + "=\"" + escaped(value) + "\"";
    return out;
}

} // namespace

std::string element(std::string_view tag, const attributes& attrs) {
    return "<" + std::string(tag) + attribute_text(attrs) + "/>";
}

std::string text(double x, double y, std::string_view content, const attributes& attrs) {
    // One piece with no attributes, written as plain escaped text without a tspan.
    return text(x, y, pieces{{std::string(content), {}}}, attrs);
}

std::string text(double x, double y, const pieces& content, const attributes& attrs) {
    // The position comes before the caller's attributes. Pieces with empty attributes go in bare;
    // the others each get their own tspan.
    attributes all{{"x", num(x)}, {"y", num(y)}};
    all.insert(all.end(), attrs.begin(), attrs.end());
    std::string body;
    for (const auto& [words, piece] : content)
        body += piece.empty()
                    ? escaped(words)
                    : "<tspan" + attribute_text(piece) + ">" + escaped(words) + "</tspan>";
    return "<text" + attribute_text(all) + ">" + body + "</text>";
}

std::string line(double x1, double y1, double x2, double y2, const attributes& attrs) {
    attributes all{{"x1", num(x1)}, {"y1", num(y1)}, {"x2", num(x2)}, {"y2", num(y2)}};
    all.insert(all.end(), attrs.begin(), attrs.end());
    return element("line", all);
}

std::string polyline(const std::vector<std::pair<double, double>>& points,
                     const attributes& attrs) {
    std::string joined;
    for (const auto& [x, y] : points)
        joined += (joined.empty() ? "" : " ") + num(x) + "," + num(y);
    // fill none comes first so that SVG does not fill the open line black by default; the caller's
    // attributes follow it.
    attributes all{{"points", joined}, {"fill", "none"}};
    all.insert(all.end(), attrs.begin(), attrs.end());
    return element("polyline", all);
}

std::string document(int width, int height, std::string_view title, std::string_view desc,
                     const std::vector<std::string>& body) {
    std::string w = std::to_string(width);
    std::string h = std::to_string(height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Width, height and viewBox match, so one user unit is one pixel. aria-labelledby points
    // readers to the title and desc ids written below.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h +
           "\" role=\"img\" aria-labelledby=\"title desc\" font-family=\"DejaVu Sans, Arial, "
           "Helvetica, sans-serif\" font-size=\"14\">\n";
    out += "<title id=\"title\">" + escaped(title) + "</title>\n";
    out += "<desc id=\"desc\">" + escaped(desc) + "</desc>\n";
    // A white rectangle over the whole canvas, written before the body so it lies under
    // everything.
    out +=
        element("rect", {{"x", "0"}, {"y", "0"}, {"width", w}, {"height", h}, {"fill", "white"}});
    out += "\n";
    for (const std::string& line : body)
        out += line + "\n";
    out += "</svg>\n";
    return out;
}

} // namespace svg

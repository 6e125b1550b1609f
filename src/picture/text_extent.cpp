#include "picture/text_extent.h"

#include "picture/svg_text.h"

#include <array>
#include <cstdint>

namespace picture {

namespace {

// Advance widths of the printable ASCII characters in thousandths of an em,
// measured from DejaVu Sans rendered by librsvg; the oblique face's where it
// is wider. Characters outside the table count as an em.
constexpr std::array<std::uint16_t, 95> regular{
    318, 402, 460, 838, 638, 950, 780, 276, 390, 390, 500, 838, 318, 360,  318, 338, 638, 638, 638,
    638, 638, 638, 638, 638, 638, 638, 338, 338, 838, 838, 838, 530, 1000, 712, 686, 700, 770, 632,
    576, 776, 752, 296, 296, 656, 558, 862, 748, 788, 604, 788, 694, 634,  610, 732, 684, 988, 686,
    610, 686, 390, 338, 390, 838, 500, 500, 612, 634, 550, 634, 616, 352,  634, 634, 278, 278, 580,
    278, 974, 634, 612, 634, 634, 412, 522, 392, 634, 592, 818, 592, 592,  526, 638, 338, 638, 838};
constexpr std::array<std::uint16_t, 95> bold{
    348,  458, 520, 838, 696, 1002, 874, 306,  456, 456, 522, 838, 380, 414,  380, 366,
    696,  696, 696, 696, 696, 696,  696, 696,  696, 696, 400, 400, 838, 838,  838, 582,
    1000, 774, 762, 734, 832, 684,  684, 822,  836, 374, 374, 774, 638, 996,  836, 850,
    732,  850, 770, 684, 706, 812,  774, 1102, 770, 724, 726, 456, 366, 456,  838, 500,
    500,  674, 716, 594, 716, 678,  436, 716,  712, 344, 344, 664, 344, 1042, 712, 686,
    716,  716, 494, 596, 478, 712,  652, 924,  644, 652, 582, 712, 366, 712,  838};
constexpr std::uint16_t superscript_two = 402; // U+00B2, the unit's raised 2
constexpr std::uint16_t em = 1000;

// Arial and Helvetica are narrower than DejaVu Sans; other fonts may be a
// little wider, and a renderer may round each glyph up.
constexpr double margin_ratio = 1.05;
constexpr double margin_px = 1;

} // namespace

double text_width(std::string_view text, text_style style) {
    const auto& table = style.bold ? bold : regular;
    std::uint32_t thousandths = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            thousandths += table[c - 0x20];
        } else if (c == 0xc2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) == 0xb2) {
            thousandths += superscript_two;
            ++i;
        } else if (c == 0xc2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) == 0xa0) {
            thousandths += table[0]; // a no-break space, as wide as a space
            ++i;
        } else if (svg::is_direction_control(text.substr(i, 3))) {
            // Shown escaped: <U+202E>.
            for (char shown : std::string_view("<U+202E>"))
                thousandths += table[static_cast<unsigned char>(shown) - 0x20];
            i += 2;
        } else if ((c & 0xc0) != 0x80) {
            thousandths += em; // the first byte of any other character
        }
    }
    return static_cast<double>(thousandths) / 1000 * style.size * margin_ratio + margin_px;
}

std::vector<std::string> wrapped(std::string_view text, text_style style, double width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && text_width(longer, style) > width) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = longer;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string fitted(const std::string& text, double size, double width) {
    if (text_width(text, {size}) <= width)
        return text;
    std::string rest = text;
    while (!rest.empty() && text_width("..." + rest, {size}) > width) {
        // Whole characters only: a UTF-8 sequence leaves with its first byte.
        rest.erase(0, 1);
        while (!rest.empty() && (static_cast<unsigned char>(rest.front()) & 0xc0) == 0x80)
            rest.erase(0, 1);
    }
    return "..." + rest;
}

} // namespace picture

#include "speeds/chart_title.h"

#include "picture/svg_text.h"
#include "picture/text_extent.h"

#include <array>
#include <optional>

namespace speeds {

namespace {

constexpr double line_gap = 4; // between a line's size and the next line's baseline
constexpr std::string_view ellipsis = "...";

// Where a word's blank may break the title, coarsest first: after "; ",
// after ", ", at any blank.
enum class blank { semicolon, comma, word };

struct word {
    std::string text;
    blank after = blank::word; // the blank after it
};

std::vector<word> words_of(std::string_view words) {
    std::vector<word> out;
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = words.find(' ', start);
        if (end == std::string_view::npos)
            end = words.size();
        if (end > start) {
            word w{std::string(words.substr(start, end - start))};
            w.after = w.text.back() == ';'   ? blank::semicolon
                      : w.text.back() == ',' ? blank::comma
                                             : blank::word;
            out.push_back(std::move(w));
        }
        start = end + 1;
    }
    return out;
}

double width(std::string_view text, double size) {
    return picture::text_width(text, {size, true});
}

// The word no wider than the line at the least size: characters taken
// from its middle, "..." in their place.
std::string middle_cut(const std::string& text) {
    if (width(text, picture::small_size) <= picture::line_width)
        return text;
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0x80 && !characters.empty())
            characters.back() += text[i];
        else
            characters.emplace_back(1, text[i]);
    }
    std::size_t head = characters.size() / 2, tail = characters.size() - head;
    auto joined = [&] {
        std::string t;
        for (std::size_t i = 0; i < head; ++i)
            t += characters[i];
        t += ellipsis;
        for (std::size_t i = characters.size() - tail; i < characters.size(); ++i)
            t += characters[i];
        return t;
    };
    while (head + tail > 0 && width(joined(), picture::small_size) > picture::line_width)
        (head >= tail ? head : tail) -= 1;
    return joined();
}

// Lines of the words at `size`, broken only at blanks as coarse as `at`;
// after ", ", a part too wide for a line alone at its other blanks. None
// when a part (or such a word) is wider than a line.
std::optional<std::vector<std::string>> packed(const std::vector<word>& words, blank at,
                                               double size) {
    // The parts between breaks, each a run of words.
    std::vector<std::vector<std::string>> parts{{}};
    for (const word& w : words) {
        parts.back().push_back(w.text);
        if (w.after <= at)
            parts.emplace_back();
    }
    if (parts.back().empty())
        parts.pop_back();
    std::vector<std::string> units;
    for (const std::vector<std::string>& part : parts) {
        std::string whole;
        for (const std::string& w : part)
            whole += (whole.empty() ? "" : " ") + w;
        if (width(whole, size) <= picture::line_width)
            units.push_back(whole);
        else if (at == blank::comma)
            units.insert(units.end(), part.begin(), part.end());
        else
            return std::nullopt;
    }
    std::vector<std::string> lines;
    for (const std::string& u : units) {
        if (width(u, size) > picture::line_width)
            return std::nullopt;
        if (!lines.empty() && width(lines.back() + " " + u, size) <= picture::line_width)
            lines.back() += " " + u;
        else
            lines.push_back(u);
    }
    return lines;
}

} // namespace

std::string title_words(const command& c) {
    constexpr std::array<const char*, chain_value_count> names{"J1 ", "k1 ", "J2 ", "k2 ", "J3 "};
    std::string t;
    for (std::size_t i = 0; i < names.size(); ++i) {
        t += (i ? ", " : "") + std::string(names[i]);
        if (c.sweep && static_cast<std::size_t>(c.sweep->name) == i)
            t += "from " + c.sweep->from_text + " to " + c.sweep->to_text;
        else
            t += c.value_texts[i];
    }
    std::string rule;
    if (c.min_rpm)
        rule = c.margin.text + "% outside " + c.min_rpm->text + " to " + c.max_rpm->text + " rpm";
    if (!c.fixed_hz.empty()) {
        rule += c.min_rpm ? " and from " : c.margin.text + "% from ";
        for (std::size_t i = 0; i < c.fixed_hz.size(); ++i)
            rule += (i > 0 ? ", " : "") + c.fixed_hz[i].text;
        rule += " Hz";
    }
    return rule.empty() ? t : t + "; clear: " + rule;
}

chart_title laid_out_title(std::string_view words) {
    std::vector<word> all = words_of(words);
    for (word& w : all)
        w.text = middle_cut(w.text);
    chart_title title;
    title.words = std::string(words);
    // The fewest lines, then the coarsest breaks, then the largest size.
    for (blank at : {blank::semicolon, blank::comma})
        for (double size = picture::title_size; size >= picture::small_size; --size) {
            std::optional<std::vector<std::string>> lines = packed(all, at, size);
            if (lines && (title.lines.empty() || lines->size() < title.lines.size())) {
                title.lines = std::move(*lines);
                title.size = size;
            }
        }
    const double pitch = title.size + line_gap;
    for (std::size_t i = 0; i < title.lines.size(); ++i) {
        title.last_baseline = picture::title_y + pitch * static_cast<double>(i);
        title.elements.push_back(svg::text(picture::page_width / 2.0, title.last_baseline,
                                           title.lines[i],
                                           {{"text-anchor", "middle"},
                                            {"font-size", svg::num(title.size)},
                                            {"font-weight", "bold"}}));
    }
    return title;
}

} // namespace speeds

#include "draw/report_contents.h"

#include "draw/text_ends.h"
#include "draw/warnings.h"
#include "report/report_layout.h"

#include <algorithm>
#include <cstddef>

namespace draw {

namespace {

namespace layout = report_layout;

std::string_view trimmed(std::string_view s) {
    return without_ends(s, blanks);
}

// The report's lines, each with its number, blank ones left out.
struct line {
    int number;
    std::string_view text; // trimmed
};

std::vector<line> whole_lines(std::string_view bytes, int& count) {
    std::vector<line> out;
    count = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        std::string_view text = bytes.substr(start, end - start);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        ++count;
        if (!trimmed(text).empty())
            out.push_back({count, trimmed(text)});
    }
    return out;
}

class reader {
  public:
    reader(std::vector<line> lines, int count) : lines_(std::move(lines)), count_(count) {}

    bool at_end() const { return next_ == lines_.size(); }
    const line& peek() const { return lines_[next_]; }
    void skip() { ++next_; }

    report_error ends_before(std::string_view what) const {
        if (count_ == 0)
            return {0, "empty or cut before its first line: not a report of quelmar"};
        return {count_, "the report ends here, before " + std::string(what)};
    }
    report_error not_expected(std::string_view what) const {
        return {peek().number, "not a report of quelmar: " + std::string(what) + " belongs here"};
    }

    // The next line, which must be `text`.
    std::optional<report_error> expect(std::string_view text, std::string_view what) {
        if (at_end())
            return ends_before(what);
        if (peek().text != text)
            return not_expected(what);
        skip();
        return std::nullopt;
    }

    // The next line, "LABEL VALUE" or "LABEL VALUE SUFFIX".
    std::variant<report_value, report_error> value(std::string_view label, std::string_view suffix,
                                                   std::string_view what) {
        if (at_end())
            return ends_before(what);
        std::string_view text = peek().text;
        if (!text.starts_with(label) || !text.ends_with(suffix) ||
            text.size() < label.size() + suffix.size())
            return not_expected(what);
        std::optional<report_value> v = read_report_value(
            text.substr(label.size(), text.size() - label.size() - suffix.size()));
        if (!v)
            return report_error{peek().number,
                                std::string(what) + " is not a number as the report prints them"};
        skip();
        return *v;
    }

    // The next line, "NAME (UNIT)": gives UNIT.
    std::variant<std::string, report_error> unit(const layout::unit_line& line,
                                                 std::string_view what) {
        if (at_end())
            return ends_before(what);
        std::string_view text = peek().text;
        if (!text.starts_with(line.name) || !text.ends_with(layout::unit_close))
            return not_expected(what);
        std::string_view rest = trimmed(text.substr(line.name.size()));
        const std::size_t frame = layout::unit_open.size() + layout::unit_close.size();
        if (rest.size() <= frame || !rest.starts_with(layout::unit_open))
            return not_expected(what);
        // The pictures show it: plain printable text only.
        for (char ch : rest)
            if (ch < ' ' || ch > '~')
                return not_expected(what);
        skip();
        return std::string(rest.substr(layout::unit_open.size(), rest.size() - frame));
    }

  private:
    std::vector<line> lines_;
    int count_;
    std::size_t next_ = 0;
};

// Sets `out` from a value line, or gives the error that stops the reading.
template <class T> std::optional<report_error> take(std::variant<T, report_error> got, T& out) {
    if (auto* error = std::get_if<report_error>(&got))
        return *error;
    out = std::move(std::get<T>(got));
    return std::nullopt;
}

// A piece of the layout's framing as the reader sees it: without the line
// breaks and blanks around it.
std::string_view seen(std::string_view piece) {
    return without_ends(piece, "\n ");
}

// What a value line starts with, up to its number, for the given count.
std::string value_start(const layout::value_line& line, int count) {
    std::string_view equals = line.equals;
    while (!equals.empty() && equals.back() == ' ')
        equals.remove_suffix(1);
    return std::string(line.label) + std::to_string(count) + std::string(equals);
}

std::variant<report_value, report_error> value_of(reader& r, const layout::value_line& line,
                                                  int count, std::string_view what) {
    return r.value(value_start(line, count), seen(line.after), what);
}

std::optional<report_error> read_values(reader& r, report_contents& c) {
    if (r.at_end())
        return r.ends_before("the banner");
    if (!r.peek().text.starts_with(layout::banner.words))
        return report_error{r.peek().number, "not a report of quelmar: it does not start with "
                                             "the tool's banner"};
    r.skip();
    // The credit lines, whatever they say, up to the heading.
    const std::string_view heading = layout::heading.words;
    const std::string_view units = layout::units.words;
    while (!r.at_end() && r.peek().text != heading && r.peek().text != units)
        r.skip();
    if (auto e = r.expect(heading, "the heading"))
        return e;
    if (auto e = r.expect(units, "the units"))
        return e;
    if (auto e = take(r.unit(layout::inertia_unit, "the unit of inertia"), c.inertia_unit))
        return e;
    if (auto e = take(r.unit(layout::stiffness_unit, "the unit of stiffness"), c.stiffness_unit))
        return e;
    if (auto e = r.expect(layout::boundary_conditions.words, "the boundary conditions"))
        return e;
    // The dialogue's order; the report's stiffness lines say "disk".
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i + 1);
        if (auto e =
                take(value_of(r, layout::inertia, i + 1, "the inertia of disk " + n), c.inertia[i]))
            return e;
        if (i == 2)
            break;
        if (auto e = take(value_of(r, layout::stiffness, i + 1, "the stiffness of shaft " + n),
                          c.stiffness[i]))
            return e;
    }
    return std::nullopt;
}

// The frequency block; nullopt with `error` unset when the report ends in it.
std::optional<std::array<mode_frequency, 3>>
read_frequencies(reader& r, std::optional<report_error>& error, bool& cut) {
    std::array<mode_frequency, 3> f;
    error = r.expect(layout::frequency_heading.words, "the natural frequencies");
    // Named in the messages as the report labels them.
    for (int m = 0; m < 3 && !error; ++m)
        error = take(value_of(r, layout::omega, m + 1, layout::counted_label(layout::omega, m + 1)),
                     f[m].omega);
    for (int m = 0; m < 3 && !error; ++m)
        error = take(value_of(r, layout::hertz, m + 1, layout::counted_label(layout::hertz, m + 1)),
                     f[m].hertz);
    if (!error)
        return f;
    if (r.at_end()) {
        error.reset(); // cut off: the chain is drawn without the modes
        cut = true;
    }
    return std::nullopt;
}

// The blank lines a block of the layout leaves after its last line, whose
// own break `end` starts with.
int blank_lines_after(std::string_view end) {
    return static_cast<int>(std::count(end.begin(), end.end(), '\n')) - 1;
}

// A run stopped at a zero pivot ends its report at the end of a block: the
// frequencies' or a displacement vector's, with the blank lines the layout
// puts there. Nothing follows them: the tool writes no closing line, so a
// file cut exactly there reads as a stop. A chain that can exist takes the
// path that solves every mode: its report never stops.
bool stopped_at_a_block_end(const report_contents& c, int trailing_blank_lines) {
    if (is_physical(c))
        return false;
    const std::string after_frequencies =
        std::string(layout::hertz.after) + std::string(layout::frequency_block_end);
    const std::string after_shape =
        std::string(layout::component.after) + std::string(layout::block_end);
    return trailing_blank_lines ==
           blank_lines_after(c.shapes.empty() ? after_frequencies : after_shape);
}

} // namespace

std::variant<report_contents, report_error> read_report(std::string_view bytes) {
    int count = 0;
    std::vector<line> lines = whole_lines(bytes, count);
    const int trailing_blank_lines = lines.empty() ? count : count - lines.back().number;
    reader r(std::move(lines), count);
    report_contents c;
    if (auto e = read_values(r, c))
        return *e;
    std::optional<report_error> error;
    // A whole report's last line ends with its break; a partial one is cut.
    c.cut = !bytes.empty() && bytes.back() != '\n';
    c.frequencies = read_frequencies(r, error, c.cut);
    if (error)
        return *error;
    if (!c.frequencies)
        return c;
    for (int m = 0; m < 3 && !r.at_end(); ++m) {
        std::string n = std::to_string(m + 1);
        if (auto e = r.expect(std::string(layout::displacement_heading.label) + n,
                              "displacement vector " + n))
            return *e;
        report_shape shape;
        for (int d = 0; d < 3; ++d) {
            if (r.at_end()) {
                c.cut = true; // a zero pivot ends a report between blocks
                c.cut_shape.assign(shape.begin(), shape.begin() + d);
                return c;
            }
            if (auto e = take(r.value(seen(layout::component.before), seen(layout::component.after),
                                      "component " + std::to_string(d + 1) + " of mode " + n),
                              shape[d]))
                return *e;
        }
        c.shapes.push_back(std::move(shape));
    }
    if (!r.at_end())
        return report_error{r.peek().number, "not a report of quelmar: it goes on after the "
                                             "third displacement vector"};
    if (c.shapes.size() < 3 && !stopped_at_a_block_end(c, trailing_blank_lines))
        c.cut = true;
    return c;
}

} // namespace draw

/*
 * Checks a chain against every excitation for modes 2 and 3 and writes the results two ways: as a
 * text table with the report's rounded fields, and as CSV with full digits. check_rows builds mode
 * 2's rows for all excitations first, then mode 3's. check_table and check_csv keep that order,
 * and chart_keys is indexed by it. Each row points into the excitation vector it was built from,
 * so that vector must stay alive and unchanged while the rows are used.
 */
#include "speeds/check_rows.h"

#include "report/number_format.h"

namespace speeds {

namespace {

// Used for the CSV file, which shows every digit rather than the table's rounded field.
std::string digits_17(const decimal_17& x) {
    char text[decimal_17_text_size];
    return std::string(text, write_decimal_17(text, x));
}

// The report's field without its blanks.
std::string field(const decimal_17& x) {
    std::string s = format_number(shown_value(x));
    s.erase(0, s.find_first_not_of(' '));
    // On an all-blank string the first erase empties it, and npos + 1 wraps to 0, so this erase
    // does nothing.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Left-aligns; a string already at or over width comes back whole, not cut.
std::string padded(std::string s, std::size_t width) {
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s;
}

// Right-aligns, e.g. right("42", 5) gives "   42"; longer strings are not cut.
std::string right(const std::string& s, std::size_t width) {
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

// Gives, for example, "order 2.5" or "fixed 50 Hz", from the text as typed.
std::string excitation_words(const excitation& e) {
    return (e.is_order ? "order " : "fixed ") + e.typed + (e.is_order ? "" : " Hz");
}

} // namespace

std::vector<check_row> check_rows(checked_chain& chain, const std::vector<excitation>& all) {
    std::vector<check_row> rows;
    // Mode is the outer loop, so all of mode 2's rows come before any of mode 3's.
    for (int mode = 2; mode <= 3; ++mode) {
        for (const excitation& e : all) {
            check_row r;
            r.mode = mode;
            // This is the address of an element of `all`: it stays valid only while that vector is
            // neither destroyed nor reallocated.
            r.source = &e;
            r.frequency_hz = chain.frequency(mode);
            if (e.is_order) {
                const order_check c = checked_order(chain, mode, e.order);
                r.critical_speed_rpm = c.critical_speed_rpm;
                r.margin_percent = c.margin_percent;
                r.verdict = c.verdict;
            } else {
                // A fixed excitation has no critical speed, so that field keeps its default. The
                // table shows "-" there and the CSV leaves the field empty.
                const fixed_check c = checked_fixed(chain, mode, e.fixed);
                r.margin_percent = c.margin_percent;
                r.verdict = c.verdict;
            }
            rows.push_back(r);
        }
    }
    return rows;
}

// An empty vector counts as all clear.
bool all_clear(const std::vector<check_row>& rows) {
    for (const check_row& r : rows)
        if (r.verdict != verdict::clear)
            return false;
    return true;
}

std::string check_table(const command& c, checked_chain& chain, const std::vector<check_row>& rows,
                        const std::vector<int>& chart_keys) {
    std::string t;
    if (c.min_rpm)
        t += "A critical speed is clear when it lies at least " + c.margin.text +
             "% outside the running range " + c.min_rpm->text + " to " + c.max_rpm->text +
             " rpm.\n";
    if (!c.fixed_hz.empty())
        t += "A frequency is clear of a fixed excitation when it differs from it by at "
             "least " +
             c.margin.text + "%.\n";
    // The two frequencies are written even when there are no rows.
    t += "Mode 2: " + field(chain.frequency(2)) + " Hz; mode 3: " + field(chain.frequency(3)) +
         " Hz.\n";
    if (rows.empty())
        return t;
    // Starts at the header word's length so the header always fits. For example, a longest entry
    // "fixed 50 Hz" (11) widens the column from 10 to 11.
    std::size_t excitation_width = std::string("excitation").size();
    for (const check_row& r : rows)
        excitation_width = std::max(excitation_width, excitation_words(*r.source).size());
    constexpr std::size_t number_width = 14;
    const bool keyed = !chart_keys.empty();
    // These header widths match the row cells below: "chart" over a 5-wide key plus 2 blanks,
    // "mode" over a 4-wide number plus 2.
    t += keyed ? "\nchart  mode  " : "\nmode  ";
    t += padded("excitation", excitation_width) + right("frequency Hz", number_width) +
         right("speed rpm", number_width) + right("margin %", number_width) + "  verdict\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const check_row& r = rows[i];
        // chart_keys needs one entry for each row in row order; a key of 0 or less leaves the cell
        // blank.
        if (keyed)
            t += right(chart_keys[i] > 0 ? std::to_string(chart_keys[i]) : "", 5) + "  ";
        t += right(std::to_string(r.mode), 4) + "  " +
             padded(excitation_words(*r.source), excitation_width) +
             right(field(r.frequency_hz), number_width) +
             right(r.source->is_order ? field(r.critical_speed_rpm) : "-", number_width) +
             right(field(r.margin_percent), number_width) + "  " +
             std::string(verdict_word(r.verdict)) + "\n";
    }
    return t;
}

// The excitation's kind goes in its own field and its typed value in the next, so a row reads e.g.
// "2,order,2.5,...".
std::string check_csv(const std::vector<check_row>& rows) {
    std::string t =
        "mode,excitation,value,frequency_Hz,critical_speed_rpm,margin_percent,verdict\n";
    for (const check_row& r : rows) {
        t += std::to_string(r.mode) + (r.source->is_order ? ",order," : ",fixed,") +
             r.source->typed + "," + digits_17(r.frequency_hz) + "," +
             (r.source->is_order ? digits_17(r.critical_speed_rpm) : "") + "," +
             digits_17(r.margin_percent) + "," + std::string(verdict_word(r.verdict)) + "\n";
    }
    return t;
}

} // namespace speeds

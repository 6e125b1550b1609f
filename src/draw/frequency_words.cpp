/*
 * Joins the counted label, the equals text, the printed value and the unit, with trailing newlines
 * dropped from the unit.
 */
#include "draw/frequency_words.h"

namespace draw {

std::string frequency_text(const report_layout::value_line& line, int mode,
                           const report_value& value) {
    std::string_view unit = line.after;
    while (!unit.empty() && unit.back() == '\n')
        unit.remove_suffix(1);
    std::string s = report_layout::counted_label(line, mode);
    s += line.equals;
    s += value.text;
    s += unit;
    return s;
}

} // namespace draw

#pragma once

#include <string_view>

// What a report file's bytes are before the report is read from them.
namespace draw {

enum class report_encoding {
    utf8,    // the text as the tool writes it
    utf16,   // a UTF-16 byte-order mark: no text the drawer reads
    utf32,   // a UTF-32 one
    cr_only, // lines that end in a carriage return alone
};

struct report_text {
    report_encoding encoding = report_encoding::utf8;
    std::string_view text; // without a UTF-8 byte-order mark
};

// A UTF-8 byte-order mark (Notepad's "UTF-8 with BOM") is no part of the
// report and is taken off; a report saved as UTF-16 or UTF-32, or with
// carriage returns alone at its line ends, is told as such rather than as
// text that is no report.
report_text report_text_of(std::string_view bytes);

} // namespace draw

#pragma once

#include <string>
#include <string_view>

// A file name as shown on a terminal, so that a typed name cannot drive the
// terminal it is shown on: C0 controls and DEL in caret notation (ESC as ^[,
// DEL as ^?); a C1 control, U+0080 to U+009F in UTF-8, as <U+009B>; a byte
// 0x80 to 0x9F that is no part of a UTF-8 character (a terminal may take it
// for a C1 control) as <9B>; a control of the text's direction (U+200E,
// U+200F, U+202A to U+202E, U+2066 to U+2069), which would turn the line
// around, as <U+202E>. Every other byte, UTF-8 characters among them, stays
// as it is.
std::string terminal_form(std::string_view name);

#pragma once

#include <string>
#include <string_view>

namespace shell {

// A word taken from the command line (an option, its value, an operand, a
// file name) as a message shows it: in the caret form of
// report/terminal_form.h, so that no word typed can drive the terminal or
// break the message's line.
std::string shown(std::string_view word);

} // namespace shell

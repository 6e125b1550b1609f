/*
 * Turns a command-line word into text by platform::name_as_text, then caret form.
 */
#include "shell/shown_word.h"

#include "platform/report_file.h"
#include "report/terminal_form.h"

namespace shell {

std::string shown(std::string_view word) {
    return terminal_form(platform::name_as_text(word));
}

} // namespace shell

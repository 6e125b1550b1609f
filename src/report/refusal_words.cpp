#include "report/refusal_words.h"

#include "report/report_layout.h"

std::string refusal_reason(platform::refusal why, std::string_view system_text) {
    using platform::refusal;
    switch (why) {
    case refusal::none:
        return {};
    case refusal::system_error:
        return std::string(system_text);
    // A report file that would overwrite the tool's own input, console or
    // error stream, or write into its own input pipe.
    case refusal::shared:
        return "it is also standard input, output or error";
    case refusal::locked:
        return "another process holds a lock on it";
    case refusal::folder:
        return "it is a folder";
    case refusal::too_large:
        return "it is larger than any report (over " +
               std::to_string(report_layout::size_limit >> 20) + " MiB)";
    // The drawer's picture named as the report it reads.
    case refusal::same_file:
        return "it is the report itself; name another output";
    // A name that another user's symbolic link in a sticky, world-writable
    // folder (/tmp) stands for, on its last part or on the way to it.
    case refusal::planted_link:
        return "it is another user's symbolic link in a world-writable sticky folder";
    case refusal::planted_link_on_the_way:
        return "it leads through another user's symbolic link in a world-writable sticky folder";
    // An existing file or FIFO in such a folder that neither this user nor
    // the folder's owner owns.
    case refusal::planted_file:
        return "it is another user's file in a world-writable sticky folder";
    case refusal::planted_fifo:
        return "it is another user's FIFO in a world-writable sticky folder";
    // A name that another program changed while it was opened.
    case refusal::changed:
        return "it changed while the tool opened it";
    }
    return {};
}

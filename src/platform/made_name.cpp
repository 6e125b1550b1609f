#include "platform/made_name.h"

#include "platform/process.h"

namespace platform {

std::string_view without_dropped_ends(std::string_view name, std::string_view separators) {
    if (name.starts_with("\\\\?\\") || name.starts_with("\\??\\"))
        return name;
    const std::size_t separator = name.find_last_of(separators);
    const std::size_t part = separator == std::string_view::npos ? 0 : separator + 1;
    // Bytes, not characters: in UTF-8 and in every ANSI code page a blank or
    // a dot byte is that character, never a piece of another.
    const std::size_t kept = name.find_last_not_of(" .");
    if (kept == std::string_view::npos || kept < part)
        return name;
    return name.substr(0, kept + 1);
}

std::string_view made_name(std::string_view name) {
    return name_ends_are_dropped() ? without_dropped_ends(name, name_part_separators()) : name;
}

} // namespace platform

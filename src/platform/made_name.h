#pragma once

#include <string_view>

// The name of the file the system makes for a name given, to show the user.
namespace platform {

// `name` as the file made or opened for it is named: on Windows without the
// blanks and dots that end its last part, which Windows drops ("trail.txt "
// and "trail.txt." make trail.txt); as given on Linux, where they are part
// of the name.
std::string_view made_name(std::string_view name);

// Windows' rule on either system: the last part starts after one of
// `separators`. A last part of blanks and dots alone names a folder or
// nothing, no file, and a name that starts with \\?\ or \??\ reaches the
// file system as it is: both are kept whole.
std::string_view without_dropped_ends(std::string_view name, std::string_view separators);

} // namespace platform

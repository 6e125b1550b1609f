#pragma once

// A companion program's exit status, as GNU programs have theirs.
namespace shell {

enum exit_status : int {
    done = 0,   // what was asked is done (help and version too)
    failed = 1, // a file could not be read or written, or a write failed
    usage = 2,  // the command line is wrong
};

} // namespace shell

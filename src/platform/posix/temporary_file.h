#pragma once

#include <string>

// The file that new bytes are written into before they take a file's name:
// made in the folder of that name, exclusively and without following links,
// so that no other user can foresee, plant or open it. Where the file system
// has O_TMPFILE it has no name at all until it takes its place, so that not
// even SIGKILL leaves it behind; where it gets a name of its own, every
// signal that can be caught and would end the process (stopping_signals.h)
// removes it first, and then ends the process as it would have.
struct temporary_file {
    int fd = -1;
    int error = 0;    // errno, when it could not be made
    std::string name; // its name in the folder; empty while it has none
    bool at_root = false;
    int folder = -1;
};

// `folder` is an open folder, or AT_FDCWD with `at_root` for the root.
temporary_file make_temporary_file(int folder, bool at_root);

struct temporary_outcome {
    int error = 0;        // errno
    bool changed = false; // a new name was taken meanwhile by another file
};

// Closes the file and gives it the name `last` in its folder: a name that
// must still be free when `new_name`, else in the place of what is there.
// The file is gone after a failure.
temporary_outcome put_temporary_file(temporary_file& file, const std::string& last, bool new_name);

// Closes and removes the file.
void drop_temporary_file(temporary_file& file);

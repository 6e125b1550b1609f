#pragma once

#include <string>
#include <sys/types.h>

struct opened_name {
    int fd = -1;
    int error = 0;             // errno, when fd is -1 and the link is not refused
    bool planted_link = false; // refused, nothing opened or created
};

// open(2) of `path` with `flags` and `mode`, except that a last component
// that is a symbolic link in a sticky, world-writable folder, owned neither
// by the folder's owner nor by this user, is refused unfollowed, as the
// kernel's fs.protected_symlinks would refuse it: another user may have
// planted it there to make the tool write where that user cannot. The link
// is checked and followed through one open folder, so that no link can be
// put in its place in between.
opened_name open_unless_planted_link(const std::string& path, int flags, mode_t mode);

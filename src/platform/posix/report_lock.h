#pragma once

// Locks the whole open file against other processes, without waiting: an
// flock(2) lock and an fcntl record lock, since Linux keeps the two kinds
// apart and another program may hold either. False when another process
// holds a lock of either kind; a file system that supports neither kind
// leaves the file unlocked. The locks last until the process ends.
bool lock_report_file(int fd);

// The same locks, waiting while another process holds either, up to
// `patience_ms` milliseconds; false when it still holds one then.
bool lock_file_waiting(int fd, int patience_ms);

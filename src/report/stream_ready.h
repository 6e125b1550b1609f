#pragma once

// Another program may leave a standard stream non-blocking: a read or write
// then fails with EAGAIN instead of waiting. These wait as the blocking call
// would have, so such a stream behaves like any other.

// True for the errors a non-blocking descriptor gives when it is not ready.
bool would_block(int error);

// Waits until fd can be read, or has ended or failed (the next read tells).
void wait_until_readable(int fd);

// Waits until fd can be written, or has failed (the next write tells).
void wait_until_writable(int fd);

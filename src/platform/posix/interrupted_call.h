#pragma once

#include <cerrno>

// Makes `call` (a system call that gives -1 and sets errno on failure) again
// for as long as a signal interrupts it before it did anything, and gives
// what the last one gave; errno stays as that one left it.
template <class Call> auto retry_interrupted(Call call) {
    for (;;) {
        auto result = call();
        if (!(result < 0 && errno == EINTR))
            return result;
    }
}

#include "platform/posix/stopping_signals.h"

namespace {

// The signals whose default action ends the process (with a core file or
// without) and that a program can catch: SIGKILL and SIGSTOP cannot be
// caught, and the stop and continue signals end nothing.
constexpr int stopping_signals[] = {
    SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
};

} // namespace

sigset_t stopping_signal_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : stopping_signals)
        sigaddset(&set, s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
        sigaddset(&set, s);
    return set;
}

stopping_signals_held::stopping_signals_held() {
    const sigset_t set = stopping_signal_set();
    sigprocmask(SIG_BLOCK, &set, &old_);
}

stopping_signals_held::~stopping_signals_held() {
    sigprocmask(SIG_SETMASK, &old_, nullptr);
}

#pragma once

#include <csignal>

// Every signal whose default action ends the process (with a core file or
// without) and that a program can catch, the real-time ones among them.
sigset_t stopping_signal_set();

// Holds the stopping signals back for as long as it lives, so that what is
// done meanwhile is done whole; one that came meanwhile acts when it ends.
// A fault of the program's own (SIGSEGV at a bad address) still ends it.
class stopping_signals_held {
  public:
    stopping_signals_held();
    stopping_signals_held(const stopping_signals_held&) = delete;
    stopping_signals_held& operator=(const stopping_signals_held&) = delete;
    ~stopping_signals_held();

  private:
    sigset_t old_;
};

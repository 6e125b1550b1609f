#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// The progress line of a long sweep: shown on standard error when that is a
// terminal and the sweep has taken more than a second, kept on one line by a
// carriage return, and cleared at the end.
namespace speeds {

class progress_line {
  public:
    progress_line(std::uint64_t steps, bool on_terminal);
    // Says how far the sweep is, now and then: the line it shows, or empty.
    std::string after(std::uint64_t steps_done);
    // The text that clears the line, empty when none was shown.
    std::string cleared() const;

  private:
    std::uint64_t steps_;
    bool on_terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_;
};

} // namespace speeds

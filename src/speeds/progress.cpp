/*
 * Throttles the progress text of a long sweep. after() returns a line only on a terminal, only
 * once the sweep has run a second, and at most every 250 ms. Each line starts with a carriage
 * return so it overwrites the last one, and cleared() blanks the line if one was shown.
 */
#include "speeds/progress.h"

namespace speeds {

namespace {

constexpr auto quiet_time = std::chrono::seconds(1);
constexpr auto between_lines = std::chrono::milliseconds(250);
constexpr std::size_t line_width = 40;

} // namespace

progress_line::progress_line(std::uint64_t steps, bool on_terminal)
    : steps_(steps), on_terminal_(on_terminal), start_(std::chrono::steady_clock::now()),
      last_(start_) {}

std::string progress_line::after(std::uint64_t steps_done) {
    if (!on_terminal_)
        return {};
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < quiet_time || now - last_ < between_lines)
        return {};
    last_ = now;
    shown_ = true;
    // Integer division truncates: 8192 steps done of 20000 gives 819200 / 20000 = 40%.
    const unsigned percent = static_cast<unsigned>(steps_done * 100 / steps_);
    return "\rquelmar-speeds: step " + std::to_string(steps_done) + " of " +
           std::to_string(steps_) + " (" + std::to_string(percent) + "%)";
}

std::string progress_line::cleared() const {
    return shown_ ? "\r" + std::string(line_width + 30, ' ') + "\r" : std::string();
}

} // namespace speeds

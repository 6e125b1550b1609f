#pragma once

#include <cstddef>
#include <string>
#include <variant>

// Reading the report and writing the picture, whole or not at all.
namespace draw {

// Far beyond any report (about 1.3 KB), and a bound on what a wrong file
// (a device that never ends) makes the drawer read.
inline constexpr std::size_t report_size_limit = 1 << 20;

struct file_failure {
    std::string reason;
};

// The file's bytes, or why they cannot be had.
std::variant<std::string, file_failure> read_report_file(const std::string& name);

// Writes `bytes` to a new file beside `name` and then puts it in the place of
// `name`, so that a failure leaves no file (and an earlier one as it was).
// `report` is never replaced.
std::variant<std::monostate, file_failure>
write_picture_file(const std::string& name, const std::string& bytes, const std::string& report);

} // namespace draw

/*
 * Reads a report into memory up to a size bound, and writes a picture through a fresh temporary
 * file that is then renamed over the target. Each call gives either its result or a file_failure
 * holding a reason in words. Standard-library failures become words through errno or the error
 * code, and an errno of 0 gives a general input/output message.
 */
#include "draw/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace draw {

namespace {

std::string system_reason(int error) {
    return error != 0 ? std::strerror(error) : "input/output error";
}

// A name beside `name` that no file has yet.
std::string temporary_name(const std::string& name) {
    // Draws random eight-hex-digit suffixes until one names nothing on disk; symlink_status counts
    // even a dangling link as taken.
    std::random_device random;
    for (;;) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x~", static_cast<unsigned>(random()));
        std::string candidate = name + suffix;
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(candidate, ignored)))
            return candidate;
    }
}

} // namespace

std::variant<std::string, file_failure> read_report_file(const std::string& name) {
    std::error_code error;
    if (fs::is_directory(name, error))
        return file_failure{"it is a folder, not a report"};
    errno = 0;
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return file_failure{system_reason(errno)};
    // Asking for one byte past the limit tells a file of exactly the limit from a larger one: a
    // gcount of limit + 1 means it is over.
    std::string bytes(report_size_limit + 1, '\0');
    errno = 0;
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return file_failure{system_reason(errno)};
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > report_size_limit)
        return file_failure{"it is larger than any report (over 1 MiB)"};
    return bytes;
}

std::variant<std::monostate, file_failure>
write_picture_file(const std::string& name, const std::string& bytes, const std::string& report) {
    std::error_code error;
    fs::file_status status = fs::status(name, error);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status))
            return file_failure{fs::is_directory(status) ? "it is a folder"
                                                         : "it is not a regular file"};
        // Checked only when the target exists, so a report named as the output is refused instead
        // of being replaced by its picture.
        if (fs::equivalent(name, report, error))
            return file_failure{"it is the report itself; name another output"};
    }
    std::string temporary = temporary_name(name);
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out)
        return file_failure{system_reason(errno)};
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    int write_error = out ? 0 : errno;
    bool written = static_cast<bool>(out);
    out.close();
    // close can fail after a good flush, and its errno then becomes the reason.
    if (written && !out) {
        written = false;
        write_error = errno;
    }
    if (written) {
        fs::rename(temporary, name, error);
        if (!error)
            return std::monostate{};
        write_error = error.value();
    }
    // Any failure removes the temporary file and leaves an existing target untouched.
    fs::remove(temporary, error);
    return file_failure{system_reason(write_error)};
}

} // namespace draw

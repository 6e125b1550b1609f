#include "platform/report_file.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// The lock that marks a file as written by a run: one byte far beyond any
// real file, so that other programs may still read and write the report
// (Windows locks are mandatory: a lock on the report itself would stop them).
constexpr std::uint64_t marker_offset = 0x7fff'ffff'ffff'fff0;
// The bytes above the marker, up to the last offset a lock can have: lock
// offsets are unsigned 64-bit numbers, beyond the largest file offset.
constexpr std::uint64_t above_marker = 0xffff'ffff'ffff'ffff - marker_offset;

// The volume and the file's number on it, which all names of a file share.
bool identity_of(HANDLE h, FILE_ID_INFO& id) {
    return GetFileType(h) == FILE_TYPE_DISK &&
           GetFileInformationByHandleEx(h, FileIdInfo, &id, sizeof id) != 0;
}

// A volume number of 0 is unknown (wine gives it for handles the tool was
// started with); the file number alone decides then, refusing rather than
// overwriting.
bool same_file(const FILE_ID_INFO& a, const FILE_ID_INFO& b) {
    const bool volumes_known = a.VolumeSerialNumber != 0 && b.VolumeSerialNumber != 0;
    return (!volumes_known || a.VolumeSerialNumber == b.VolumeSerialNumber) &&
           std::memcmp(&a.FileId, &b.FileId, sizeof a.FileId) == 0;
}

// A report into one of these would overwrite the tool's own input, console
// or error stream.
bool is_a_standard_file(HANDLE file) {
    FILE_ID_INFO report{};
    if (!identity_of(file, report))
        return false;
    for (standard_stream which :
         {standard_stream::input, standard_stream::output, standard_stream::error}) {
        FILE_ID_INFO other{};
        if (identity_of(reinterpret_cast<HANDLE>(standard(which)), other) &&
            same_file(report, other))
            return true;
    }
    return false;
}

// Where a range of the file starts, as the lock calls take it.
OVERLAPPED at_offset(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

bool lock_range(HANDLE file, DWORD flags, std::uint64_t offset, std::uint64_t length) {
    OVERLAPPED at = at_offset(offset);
    return LockFileEx(file, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, static_cast<DWORD>(length),
                      static_cast<DWORD>(length >> 32), &at) != 0;
}

void unlock_range(HANDLE file, std::uint64_t offset, std::uint64_t length) {
    OVERLAPPED at = at_offset(offset);
    UnlockFileEx(file, 0, static_cast<DWORD>(length), static_cast<DWORD>(length >> 32), &at);
}

bool held_elsewhere(DWORD error) {
    return error == ERROR_LOCK_VIOLATION;
}

// True unless another process holds a lock on some byte of the range: the
// range is locked and given back at once. A file system without locks
// counts as free.
bool range_free(HANDLE file, std::uint64_t offset, std::uint64_t length) {
    if (!lock_range(file, LOCKFILE_EXCLUSIVE_LOCK, offset, length))
        return !held_elsewhere(GetLastError());
    unlock_range(file, offset, length);
    return true;
}

// Takes the run's marker lock, then makes sure no other process holds a lock
// on any other byte: below the marker, and above it up to the last offset a
// lock can have. False when another process holds a lock; a file system
// without locks leaves the file unlocked.
bool lock_for_this_run(HANDLE file) {
    if (!lock_range(file, LOCKFILE_EXCLUSIVE_LOCK, marker_offset, 1))
        return !held_elsewhere(GetLastError());
    if (range_free(file, 0, marker_offset) && range_free(file, marker_offset + 1, above_marker))
        return true;
    unlock_range(file, marker_offset, 1);
    return false;
}

created_file refused(HANDLE file, refusal outcome, DWORD error = 0) {
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return {outcome, no_stream, static_cast<error_code>(error)};
}

} // namespace

created_file create_report_file(std::string_view name) {
    // The system would cut the name at the zero byte and write elsewhere.
    if (name.find('\0') != std::string_view::npos)
        return refused(INVALID_HANDLE_VALUE, refusal::system_error, ERROR_INVALID_NAME);
    const std::wstring path = wide_file_name(name);
    // OPEN_ALWAYS, not CREATE_ALWAYS: a file that is also the tool's own
    // input or console must stay intact. No delete sharing: the report keeps
    // its name while it is written.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return refused(file, refusal::system_error, GetLastError());
    if (is_a_standard_file(file))
        return refused(file, refusal::shared);
    if (GetFileType(file) == FILE_TYPE_DISK) {
        if (!lock_for_this_run(file))
            return refused(file, refusal::locked);
        if (!SetEndOfFile(file))
            return refused(file, refusal::system_error, GetLastError());
    }
    return {refusal::none, reinterpret_cast<stream>(file), 0};
}

std::string name_as_text(std::string_view name) {
    return utf8_from_wide(wide_file_name(name));
}

closed_file close_report_file(stream s) {
    HANDLE file = reinterpret_cast<HANDLE>(s);
    closed_file closed;
    if (GetFileType(file) == FILE_TYPE_DISK) {
        // The file position is where the report's last byte was written.
        if (!SetEndOfFile(file))
            closed.error = static_cast<error_code>(GetLastError());
        FILE_STANDARD_INFO info{};
        if (GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info))
            closed.deleted = info.DeletePending || info.NumberOfLinks == 0;
    }
    if (!CloseHandle(file) && closed.error == 0)
        closed.error = static_cast<error_code>(GetLastError());
    return closed;
}

} // namespace platform

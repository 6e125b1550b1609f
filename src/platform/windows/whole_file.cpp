#include "platform/whole_file.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <random>

namespace platform {
namespace {

written_file failed_with(DWORD error) {
    return {refusal::system_error, static_cast<error_code>(error), false};
}

// The volume and the file's number on it, which all names of a file share;
// unknown for what is not a file on a disk (a console, NUL, a pipe).
file_identity identity_of(HANDLE h) {
    file_identity id;
    FILE_ID_INFO info{};
    if (GetFileType(h) != FILE_TYPE_DISK ||
        !GetFileInformationByHandleEx(h, FileIdInfo, &info, sizeof info))
        return id;
    id.volume = info.VolumeSerialNumber;
    static_assert(sizeof info.FileId == sizeof id.number);
    std::memcpy(id.number, &info.FileId, sizeof id.number);
    id.known = true;
    return id;
}

// A volume number of 0 is unknown (wine gives it for handles a program was
// started with); the file number alone decides then.
bool same(const file_identity& a, const file_identity& b) {
    const bool volumes_known = a.volume != 0 && b.volume != 0;
    return a.known && b.known && (!volumes_known || a.volume == b.volume) &&
           a.number[0] == b.number[0] && a.number[1] == b.number[1];
}

// Writes every piece of the source, to a console as text: 0, or the error
// that stopped it.
DWORD write_pieces(HANDLE h, const piece_source& source) {
    DWORD error = 0;
    source([&](std::string_view piece) {
        if (error == 0)
            error = static_cast<DWORD>(write_all(reinterpret_cast<stream>(h), piece));
        return error == 0;
    });
    return error;
}

written_file write_standard_output_in_pieces(const piece_source& source) {
    const DWORD error =
        write_pieces(reinterpret_cast<HANDLE>(standard(standard_stream::output)), source);
    return error == 0 ? written_file{refusal::none, 0, true}
                      : written_file{refusal::system_error, static_cast<error_code>(error), true};
}

written_file closed_after(HANDLE h, DWORD error) {
    if (!CloseHandle(h) && error == 0)
        error = GetLastError();
    return error == 0 ? written_file{refusal::none, 0, false} : failed_with(error);
}

// The folder part of a name, with its separator; empty for a bare name.
std::wstring folder_of(const std::wstring& path) {
    const std::size_t end = path.find_last_of(L"\\/:");
    return end == std::wstring::npos ? std::wstring() : path.substr(0, end + 1);
}

// The temporary file that Ctrl-C or the console's closing removes: its
// handle is opened with delete sharing, so that the name goes at once.
wchar_t armed_name[MAX_PATH + 64];
volatile LONG armed = 0;

BOOL WINAPI remove_on_stop(DWORD) {
    if (InterlockedCompareExchange(&armed, 0, 0) != 0)
        DeleteFileW(armed_name);
    return FALSE; // the process ends as it would have
}

void arm(const std::wstring& name) {
    static bool installed = false;
    if (name.size() >= sizeof armed_name / sizeof armed_name[0])
        return;
    std::memcpy(armed_name, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    InterlockedExchange(&armed, 1);
    if (!installed)
        installed = SetConsoleCtrlHandler(remove_on_stop, TRUE) != 0;
}

void disarm() {
    InterlockedExchange(&armed, 0);
}

// A new file of its own beside `path`, under a short name no other program
// can foresee; CREATE_NEW never opens a file that is there already.
HANDLE make_temporary(const std::wstring& path, std::wstring& name, DWORD& error) {
    static std::random_device source;
    for (int tries = 0; tries < 100; ++tries) {
        wchar_t part[32];
        std::swprintf(part, sizeof part / sizeof part[0], L".quelmar-draw-%08x",
                      static_cast<unsigned>(source()));
        name = folder_of(path) + part;
        HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Armed only once the file is this run's: never another's by the name.
        if (h != INVALID_HANDLE_VALUE) {
            arm(name);
            return h;
        }
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

std::wstring full_name(const std::wstring& name) {
    const DWORD needed = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return name;
    std::wstring full(needed, L'\0');
    const DWORD size = GetFullPathNameW(name.c_str(), needed, full.data(), nullptr);
    if (size == 0 || size >= needed)
        return name;
    full.resize(size);
    return full;
}

bool not_allowed(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

// An existing file written in place: emptied only when it could be opened.
written_file write_in_place(const std::wstring& path, const piece_source& source) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return failed_with(GetLastError());
    if (!SetEndOfFile(h)) {
        const DWORD error = GetLastError();
        CloseHandle(h);
        return failed_with(error);
    }
    return closed_after(h, write_pieces(h, source));
}

written_file replace(const std::wstring& path, const piece_source& source, bool existing) {
    std::wstring temporary;
    DWORD error = 0;
    HANDLE h = make_temporary(path, temporary, error);
    if (h == INVALID_HANDLE_VALUE)
        return existing && not_allowed(error) ? write_in_place(path, source) : failed_with(error);
    error = write_pieces(h, source);
    if (error == 0 && !FlushFileBuffers(h))
        error = GetLastError();
    if (!CloseHandle(h) && error == 0)
        error = GetLastError();
    if (error == 0) {
        // ReplaceFileW keeps the old file's attributes and permissions; wine's
        // takes full names only.
        const bool put =
            existing ? ReplaceFileW(full_name(path).c_str(), full_name(temporary).c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                     : MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
        if (put) {
            disarm();
            return {refusal::none, 0, false};
        }
        error = GetLastError();
    }
    DeleteFileW(temporary.c_str());
    disarm();
    if (!existing && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS))
        return {refusal::changed, 0, false};
    return failed_with(error);
}

} // namespace

read_file read_whole_file(std::string_view name, std::size_t limit) {
    read_file r;
    if (name.find('\0') != std::string_view::npos) {
        r.error = ERROR_INVALID_NAME;
        return r;
    }
    const std::wstring path = wide_file_name(name);
    // Backup semantics open a folder too, so that it is told as one.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        r.error = static_cast<error_code>(GetLastError());
        return r;
    }
    FILE_STANDARD_INFO info{};
    if (GetFileType(h) == FILE_TYPE_DISK &&
        GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof info) && info.Directory) {
        CloseHandle(h);
        r.outcome = refusal::folder;
        return r;
    }
    r.identity = identity_of(h);
    r.outcome = refusal::none;
    // One byte beyond the limit tells a file that holds more.
    r.bytes.resize(limit + 1);
    std::size_t got = 0;
    while (got < r.bytes.size()) {
        const transfer t =
            read_some(reinterpret_cast<stream>(h), r.bytes.data() + got, r.bytes.size() - got);
        if (t.error != 0) {
            r.outcome = refusal::system_error;
            r.error = t.error;
            break;
        }
        if (t.count == 0)
            break;
        got += t.count;
    }
    CloseHandle(h);
    r.bytes.resize(got);
    if (r.outcome == refusal::none && got > limit)
        r.outcome = refusal::too_large;
    if (r.outcome != refusal::none)
        r.bytes.clear();
    return r;
}

written_file write_whole_file_in_pieces(std::string_view name, const piece_source& source,
                                        const file_identity& read_from) {
    if (name.find('\0') != std::string_view::npos)
        return failed_with(ERROR_INVALID_NAME);
    const std::wstring path = wide_file_name(name);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return replace(path, source, false);
        if (error == ERROR_ACCESS_DENIED) {
            const DWORD attributes = GetFileAttributesW(path.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                return {refusal::folder, 0, false};
        }
        return failed_with(error);
    }
    const file_identity target = identity_of(h);
    if (same(read_from, target)) {
        CloseHandle(h);
        return {refusal::same_file, 0, false};
    }
    if (same(target, identity_of(reinterpret_cast<HANDLE>(standard(standard_stream::output))))) {
        CloseHandle(h);
        return write_standard_output_in_pieces(source);
    }
    if (GetFileType(h) != FILE_TYPE_DISK)
        return closed_after(h, write_pieces(h, source));
    FILE_STANDARD_INFO info{};
    const bool known = GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof info) != 0;
    CloseHandle(h);
    if (known && info.Directory)
        return {refusal::folder, 0, false};
    if (known && info.NumberOfLinks > 1)
        return write_in_place(path, source);
    return replace(path, source, true);
}

written_file write_whole_file(std::string_view name, std::string_view bytes,
                              const file_identity& read_from) {
    return write_whole_file_in_pieces(
        name, [bytes](const piece_put& put) { put(bytes); }, read_from);
}

written_file write_standard_output(std::string_view bytes) {
    return write_standard_output_in_pieces([bytes](const piece_put& put) { put(bytes); });
}

} // namespace platform

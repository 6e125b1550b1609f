#include "platform/system_stream.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

HANDLE handle_of(stream s) {
    return reinterpret_cast<HANDLE>(s);
}

// What a console read gave beyond what its caller took, as UTF-8.
std::string typed_ahead;

// A console read may end on the first half of a surrogate pair; it waits for
// the second half.
wchar_t held_high_surrogate = 0;

// Reads one chunk of typed text into typed_ahead. False at the end of the
// input (Ctrl-Z at the start of a line, as every Windows console program
// takes it) or on a failure, given in `error`.
bool read_console_text(HANDLE console, error_code& error) {
    std::array<wchar_t, 1024> text{};
    for (;;) {
        std::size_t start = 0;
        if (held_high_surrogate != 0) {
            text[0] = held_high_surrogate;
            held_high_surrogate = 0;
            start = 1;
        }
        DWORD got = 0;
        if (ReadConsoleW(console, text.data() + start, static_cast<DWORD>(text.size() - start),
                         &got, nullptr)) {
            // Windows gives nothing, without an error, on Ctrl-C at the
            // read as well; the control handler ends the tool meanwhile.
            if (got == 0) {
                held_high_surrogate = start == 1 ? text[0] : 0;
                Sleep(50);
                continue;
            }
            std::size_t size = start + got;
            if (start == 0 && text[0] == 0x1a)
                return false;
            // Alone too: a read without line input gives each key as typed.
            if (text[size - 1] >= 0xd800 && text[size - 1] < 0xdc00)
                held_high_surrogate = text[--size];
            typed_ahead = utf8_from_wide(std::wstring_view(text.data(), size));
            if (!typed_ahead.empty())
                return true;
            continue;
        }
        // Ctrl-C or Ctrl-Break at the prompt aborts the read; the control
        // handler ends the tool meanwhile, or the event was ignored and the
        // read goes on.
        if (GetLastError() == ERROR_OPERATION_ABORTED) {
            held_high_surrogate = start == 1 ? text[0] : 0;
            Sleep(50);
            continue;
        }
        error = static_cast<error_code>(GetLastError());
        return false;
    }
}

transfer read_console(HANDLE console, char* data, std::size_t size) {
    transfer done;
    if (typed_ahead.empty() && !read_console_text(console, done.error))
        return done;
    done.count = std::min(size, typed_ahead.size());
    std::memcpy(data, typed_ahead.data(), done.count);
    typed_ahead.erase(0, done.count);
    return done;
}

// The first bytes of a UTF-8 character that a write to a console ended
// inside of (the caller writes in blocks), kept for the next write to that
// console: converted apart, each half would show as U+FFFD.
struct held_character {
    HANDLE console = nullptr;
    std::string bytes;
};
std::vector<held_character> held_characters;

std::string& held_for(HANDLE console) {
    for (held_character& held : held_characters)
        if (held.console == console)
            return held.bytes;
    held_characters.push_back({console, {}});
    return held_characters.back().bytes;
}

// How many bytes at the end of `text` begin a UTF-8 character that is not
// complete; 0 when it ends with a whole character or with a byte that
// begins none.
std::size_t incomplete_character(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if (byte >= 0x80 && byte <= 0xbf)
            continue; // a continuation byte: the lead comes before
        const std::size_t length = byte >= 0xc2 && byte <= 0xdf   ? 2
                                   : byte >= 0xe0 && byte <= 0xef ? 3
                                   : byte >= 0xf0 && byte <= 0xf4 ? 4
                                                                  : 0;
        return length > back ? back : 0;
    }
    return 0;
}

// The whole text shown, converted from UTF-8. Fails only as a whole.
transfer write_console(HANDLE console, const char* data, std::size_t size) {
    std::string& held = held_for(console);
    std::string bytes = held + std::string(data, size);
    const std::size_t cut = incomplete_character(bytes);
    held = bytes.substr(bytes.size() - cut);
    bytes.resize(bytes.size() - cut);
    std::wstring text = wide_from_utf8(bytes);
    std::size_t shown = 0;
    while (shown < text.size()) {
        DWORD wrote = 0;
        DWORD part = static_cast<DWORD>(std::min<std::size_t>(text.size() - shown, 8192));
        if (!WriteConsoleW(console, text.data() + shown, part, &wrote, nullptr))
            return {0, static_cast<error_code>(GetLastError())};
        shown += wrote;
    }
    return {size, 0};
}

// A pipe another program set to PIPE_NOWAIT: a read or write that is not
// ready returns at once; the tool waits instead, as for any other pipe.
bool is_pipe_that_never_waits(HANDLE h) {
    DWORD state = 0;
    return GetFileType(h) == FILE_TYPE_PIPE &&
           GetNamedPipeHandleStateW(h, &state, nullptr, nullptr, nullptr, nullptr, 0) &&
           (state & PIPE_NOWAIT) != 0;
}

bool console_mode(HANDLE h) {
    DWORD mode = 0;
    return GetConsoleMode(h, &mode) != 0;
}

} // namespace

stream standard(standard_stream which) {
    static const DWORD ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    return reinterpret_cast<stream>(GetStdHandle(ids[static_cast<int>(which)]));
}

bool is_console(stream s) {
    return console_mode(handle_of(s));
}

transfer read_some(stream s, char* data, std::size_t size) {
    HANDLE h = handle_of(s);
    if (console_mode(h))
        return read_console(h, data, size);
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20));
    for (;;) {
        DWORD got = 0;
        if (ReadFile(h, data, asked, &got, nullptr)) {
            // Nothing read is the end, as the C runtime takes it (wine's pipes
            // from the host end so), except on a pipe that never waits.
            if (got == 0 && is_pipe_that_never_waits(h)) {
                Sleep(1);
                continue;
            }
            return {got, 0};
        }
        DWORD error = GetLastError();
        // The writer of a pipe has gone: the input has ended.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
            return {};
        if (error == ERROR_NO_DATA && is_pipe_that_never_waits(h)) {
            Sleep(1);
            continue;
        }
        return {0, static_cast<error_code>(error)};
    }
}

transfer write_some(stream s, const char* data, std::size_t size) {
    HANDLE h = handle_of(s);
    if (console_mode(h))
        return write_console(h, data, size);
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20));
    for (;;) {
        DWORD wrote = 0;
        if (!WriteFile(h, data, asked, &wrote, nullptr))
            return {0, static_cast<error_code>(GetLastError())};
        if (wrote > 0)
            return {wrote, 0};
        // A full pipe that never waits takes nothing; anything else that takes
        // nothing would never take the rest.
        if (!is_pipe_that_never_waits(h))
            return {0, ERROR_WRITE_FAULT};
        Sleep(1);
    }
}

bool ready_to_read(stream s) {
    HANDLE h = handle_of(s);
    switch (GetFileType(h)) {
    case FILE_TYPE_PIPE: {
        DWORD available = 0;
        if (PeekNamedPipe(h, nullptr, 0, nullptr, &available, nullptr))
            return available > 0;
        // A pipe whose writer has gone reads its end at once. One that cannot
        // be looked into (wine's pipes from the host) may make the read wait.
        return GetLastError() == ERROR_BROKEN_PIPE;
    }
    case FILE_TYPE_CHAR:
        return console_mode(h) ? !typed_ahead.empty() : true;
    default:
        return true;
    }
}

bool reader_gone(error_code error) {
    // ERROR_PIPE_NOT_CONNECTED: wine's word for it on a host pipe.
    return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
           error == ERROR_PIPE_NOT_CONNECTED;
}

std::string error_text(error_code error) {
    wchar_t* text = nullptr;
    DWORD size = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (size == 0 || text == nullptr)
        return "system error " + std::to_string(error);
    std::string reason = utf8_from_wide(std::wstring_view(text, size));
    LocalFree(text);
    // One line: line breaks inside become blanks, those at the end go.
    std::replace_if(
        reason.begin(), reason.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\t'))
        reason.pop_back();
    return reason;
}

} // namespace platform

#include "platform/process.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

#include <initializer_list>

// The C runtime's own reading of the wide command line (msvcrt.dll), the
// one a program with wmain gets: the same rules for quotes and backslashes
// as the ANSI argv, without the ANSI code page's best-fit stand-ins.
namespace {
struct startup_info {
    int new_mode = 0;
};
} // namespace
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env, int expand_wildcards,
                              startup_info* info);

namespace platform {
namespace {

// Told at the start: a program that attaches to the console later (a
// debugger, a helper) does not make it shared with a shell.
bool console_is_own = false;

} // namespace

void start_process() {
    // The console's processes, this one included: alone, nobody else keeps
    // its window once the tool has ended.
    DWORD processes[2] = {};
    console_is_own = GetConsoleProcessList(processes, 2) == 1;
    // A report named on a drive without a medium is told as a failed create,
    // not asked about in a dialog box that a console user may never see.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // A program started without some standard handle writes to the null
    // device there, as a POSIX one does to a closed descriptor opened there.
    for (DWORD id : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        HANDLE h = GetStdHandle(id);
        if (h == nullptr || h == INVALID_HANDLE_VALUE)
            SetStdHandle(id, CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         0, nullptr));
    }
}

std::vector<std::string> program_arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** words = nullptr;
    wchar_t** environment = nullptr;
    startup_info info;
    const int no_wildcards = 0;
    if (__wgetmainargs(&count, &words, &environment, no_wildcards, &info) != 0 || words == nullptr)
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8_from_wide(words[i]));
    return arguments;
}

bool names_may_be_quoted() {
    return true;
}

bool slash_question_is_help() {
    return true;
}

bool name_ends_are_dropped() {
    return true;
}

std::string_view name_part_separators() {
    return "/\\:";
}

bool manual_is_html_page() {
    return true;
}

bool owns_console() {
    return console_is_own;
}

void end_process() {
    ExitProcess(1);
}

} // namespace platform

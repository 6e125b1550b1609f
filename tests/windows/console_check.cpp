// Runs the tool on the console this program has and plays the person at the
// keyboard, typing into the console input (WriteConsoleInput). Scenarios:
//   key-letter, key-ctrl-c: the dialogue from a file; at the key wait Shift,
//     Ctrl, Alt and the lock keys down and up and a key release must not end
//     it, then a letter (or Ctrl-C) must, with status 1;
//   typed-name: the same, with the dialogue typed at the console and a report
//     name that is not ASCII (the caller checks the file);
//   ctrl-c-at-prompt: Ctrl-C at the name prompt ends the tool as it ends any
//     console program: with the status this program gets when run as
//     "console_check --read-line", a plain line read;
//   ansi-name: the key-letter run with a piped name that is not UTF-8, which
//     the screen must show as read, in the ANSI code page;
//   dotted-name: the same with a quoted name that ends in a dot, which
//     Windows drops: the screen must show the name of the file made;
//   split-character: a refused name whose message puts a UTF-8 character
//     across the tool's 4,096-byte output block; no half may show as U+FFFD;
//   split-N-K: the same with a character of N bytes (2, 3 or 4), K of them
//     (0 to N - 1) in the first block;
//   high-lock: this program holds a lock on the last bytes a file can have
//     of the report file, which the tool must refuse and leave alone;
//   lock-from-2^63, lock-on-the-last-byte: the same with one byte locked at
//     an offset no file can have: the first from 2^63, the last of all;
//   emoji-key-by-key: the typed-name dialogue on a console whose line input
//     is off, each key of the name (an emoji, then ".txt") typed after the
//     tool has read the one before;
//   no-window: the tool started with CREATE_NO_WINDOW, its output on a
//     console nobody sees, must end without waiting for a key;
//   own-console-stop: the tool started alone on the console, as Explorer
//     starts it on a console of its own, on a dialogue that ends in the
//     zero-pivot stop: the message must stay, followed by the key wait,
//     until a key;
//   shared-console-stop: the same dialogue on this program's console, which
//     the tool shares: it must end at once after the message;
//   draw-own-console: quelmar-draw.exe (beside the tool) started with no
//     argument alone on the console: its usage, held until a key, then
//     status 2.
// In every scenario the console's input mode must be as it was. Every wait
// has a limit.
// Usage: console_check TOOL.exe SCENARIO
// Ends with status 0 when the tool behaved, else 1 after a line saying why.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr DWORD patience_ms = 30000;

// The report name typed in the typed-name scenario: é and π.
constexpr std::wstring_view typed_report_name = L"r\u00e9sum\u00e9-\u03c0.txt";
// The one typed key by key: U+1F600, a pair of surrogates.
constexpr std::wstring_view emoji_report_name = L"\U0001F600.txt";

int failed(const char* what) {
    std::fprintf(stderr, "console_check: %s\n", what);
    return 1;
}

INPUT_RECORD key(WORD virtual_key, bool down, wchar_t character = 0, DWORD state = 0) {
    INPUT_RECORD event{};
    event.EventType = KEY_EVENT;
    event.Event.KeyEvent.bKeyDown = down;
    event.Event.KeyEvent.wRepeatCount = 1;
    event.Event.KeyEvent.wVirtualKeyCode = virtual_key;
    event.Event.KeyEvent.wVirtualScanCode =
        static_cast<WORD>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC));
    event.Event.KeyEvent.uChar.UnicodeChar = character;
    event.Event.KeyEvent.dwControlKeyState = state;
    return event;
}

// Each character down and up, as typed; \r is Enter.
std::vector<INPUT_RECORD> typed(std::wstring_view text) {
    std::vector<INPUT_RECORD> events;
    for (wchar_t c : text) {
        SHORT scan = c < 0x80 ? VkKeyScanW(c) : -1;
        WORD virtual_key = c == L'\r' ? VK_RETURN : scan == -1 ? 0 : LOBYTE(scan);
        events.push_back(key(virtual_key, true, c));
        events.push_back(key(virtual_key, false, c));
    }
    return events;
}

std::vector<INPUT_RECORD> ctrl_c() {
    return {key(VK_CONTROL, true, 0, LEFT_CTRL_PRESSED), key('C', true, 3, LEFT_CTRL_PRESSED),
            key('C', false, 3, LEFT_CTRL_PRESSED), key(VK_CONTROL, false)};
}

// Every key that must leave the wait going on, each down and up, and the
// release of a letter whose press came before the wait.
std::vector<INPUT_RECORD> keys_that_do_not_end_it() {
    std::vector<INPUT_RECORD> events;
    const WORD alone[] = {VK_SHIFT, VK_CONTROL, VK_MENU, VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
    for (WORD k : alone) {
        events.push_back(key(k, true));
        events.push_back(key(k, false));
    }
    events.push_back(key('A', false, L'a'));
    return events;
}

bool write_events(HANDLE input, const std::vector<INPUT_RECORD>& events) {
    DWORD written = 0;
    return WriteConsoleInputW(input, events.data(), static_cast<DWORD>(events.size()), &written) &&
           written == events.size();
}

// Waits until the tool has taken every event from the console input.
bool input_taken(HANDLE input, HANDLE tool) {
    for (DWORD waited = 0; waited < patience_ms; waited += 10) {
        DWORD left = 0;
        if (!GetNumberOfConsoleInputEvents(input, &left))
            return false;
        if (left == 0)
            return true;
        if (WaitForSingleObject(tool, 10) == WAIT_OBJECT_0)
            return false;
    }
    return false;
}

// A file holding the whole dialogue, for the tool's standard input.
HANDLE dialogue_file(std::string_view dialogue = "report.txt 2 1000 4 3000 1\n") {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileW(L"console_check_dialogue.txt", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_DELETE, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return file;
    DWORD written = 0;
    WriteFile(file, dialogue.data(), static_cast<DWORD>(dialogue.size()), &written, nullptr);
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    return file;
}

// Ignores Ctrl-C here, without passing that on to the tool as
// SetConsoleCtrlHandler(nullptr, TRUE) would.
BOOL WINAPI stay(DWORD) {
    return TRUE;
}

struct console {
    HANDLE input;
    HANDLE output;
    DWORD mode_before;
};

// Waits until the tool has changed the input mode for its key wait.
int reach_key_wait(const console& c, HANDLE tool) {
    DWORD mode = c.mode_before;
    for (DWORD waited = 0; mode == c.mode_before; waited += 10) {
        if (waited >= patience_ms)
            return failed("the tool never reached the key wait");
        if (WaitForSingleObject(tool, 10) == WAIT_OBJECT_0)
            return failed("the tool ended before the key wait");
        if (!GetConsoleMode(c.input, &mode))
            return failed("cannot read the input mode");
    }
    if ((mode & (ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) != 0)
        return failed("processed input, line input or echo is still on at the key wait");
    return 0;
}

// The key wait from its start to the tool's end.
int play_key_wait(const console& c, HANDLE tool, bool last_is_ctrl_c) {
    if (int f = reach_key_wait(c, tool))
        return f;
    if (!write_events(c.input, keys_that_do_not_end_it()))
        return failed("cannot write to the console input");
    if (!input_taken(c.input, tool))
        return failed("the tool ended, or did not read, on a modifier, lock key or release");
    // What it read did not end it.
    if (WaitForSingleObject(tool, 500) == WAIT_OBJECT_0)
        return failed("the tool ended on a modifier, lock key or release");
    if (!write_events(c.input, last_is_ctrl_c ? ctrl_c() : typed(L"q")))
        return failed("cannot send the last key");
    return 0;
}

int expect_end(const console& c, HANDLE tool, DWORD expected_status) {
    if (WaitForSingleObject(tool, patience_ms) != WAIT_OBJECT_0)
        return failed("the tool did not end");
    DWORD status = 0;
    GetExitCodeProcess(tool, &status);
    if (status != expected_status) {
        std::fprintf(stderr, "console_check: the tool ended with status %#lx, not %#lx\n", status,
                     expected_status);
        return 1;
    }
    DWORD mode = 0;
    if (!GetConsoleMode(c.input, &mode) || mode != c.mode_before) {
        std::fprintf(stderr, "console_check: input mode %#lx after the tool, %#lx before\n", mode,
                     c.mode_before);
        return 1;
    }
    return 0;
}

// Waits until `text` shows on the console's screen, so that the program
// showing it is attached to the console and Ctrl-C reaches it.
bool shows(const console& c, std::wstring_view text, HANDLE program) {
    for (DWORD waited = 0; waited < patience_ms; waited += 10) {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (!GetConsoleScreenBufferInfo(c.output, &info))
            return false;
        std::wstring screen(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
        DWORD got = 0;
        if (!ReadConsoleOutputCharacterW(c.output, screen.data(), static_cast<DWORD>(screen.size()),
                                         COORD{0, 0}, &got))
            return false;
        if (screen.find(text) != std::wstring::npos)
            return true;
        if (WaitForSingleObject(program, 10) == WAIT_OBJECT_0)
            return false;
    }
    return false;
}

// Starts `command` on the console, its input from `input`.
bool start_on_console(const console& c, const wchar_t* program, std::wstring command, HANDLE input,
                      PROCESS_INFORMATION& started) {
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = input;
    start.hStdOutput = c.output;
    start.hStdError = c.output;
    return CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &start, &started) != 0;
}

// The status of a plain console program that Ctrl-C ends in a line read.
bool status_after_ctrl_c(const console& c, DWORD& status) {
    wchar_t self[MAX_PATH];
    if (GetModuleFileNameW(nullptr, self, MAX_PATH) == 0)
        return false;
    PROCESS_INFORMATION plain{};
    if (!start_on_console(c, self, L"\"" + std::wstring(self) + L"\" --read-line", c.input, plain))
        return false;
    bool ended = shows(c, L"console_check: reading a line", plain.hProcess) &&
                 write_events(c.input, ctrl_c()) &&
                 WaitForSingleObject(plain.hProcess, patience_ms) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(plain.hProcess, 2);
    return ended && GetExitCodeProcess(plain.hProcess, &status) != 0;
}

// The tool's message starts its output block with "\r\n Cannot create output
// file " (29 bytes); after "m/" and the a's, the sixth é of the name takes
// the block's last byte and the next block's first.
std::string name_across_the_block() {
    std::string name = "m/" + std::string(4054, 'a');
    for (int i = 0; i < 10; ++i)
        name += "\xc3\xa9";
    return name;
}

// A character of `length` UTF-8 bytes: é, €, U+10348; wide and in UTF-8.
struct test_character {
    std::wstring wide;
    std::string utf8;
};

test_character character_of(int length) {
    switch (length) {
    case 2:
        return {L"\u00e9", "\xc3\xa9"};
    case 3:
        return {L"\u20ac", "\xe2\x82\xac"};
    default:
        return {L"\U00010348", "\xf0\x90\x8d\x88"};
    }
}

// As name_across_the_block, with `in_first` bytes of the first of two such
// characters the block's last ones: the name's 2 + (4065 - in_first) bytes
// before it end at offset 4096 - in_first.
std::string name_across_the_block(const test_character& c, int in_first) {
    return "m/" + std::string(static_cast<std::size_t>(4065 - in_first), 'a') + c.utf8 + c.utf8;
}

// The screen holds U+FFFD, the sign of a character shown in halves.
bool shows_a_broken_character(const console& c) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(c.output, &info))
        return true;
    std::wstring screen(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
    DWORD got = 0;
    if (!ReadConsoleOutputCharacterW(c.output, screen.data(), static_cast<DWORD>(screen.size()),
                                     COORD{0, 0}, &got))
        return true;
    return screen.find(L'\xfffd') != std::wstring::npos;
}

// The lock another program holds: by default the last 15 bytes a file can
// have, above the byte that the tool locks for itself.
HANDLE locked_report(DWORD offset_high = 0x7fffffff, DWORD offset = 0xfffffff1, DWORD length = 15) {
    HANDLE file =
        CreateFileW(L"report.txt", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return file;
    const char kept[] = "another program's data\r\n";
    DWORD written = 0;
    OVERLAPPED last{};
    last.Offset = offset;
    last.OffsetHigh = offset_high;
    if (!WriteFile(file, kept, sizeof kept - 1, &written, nullptr) ||
        !LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, length, 0,
                    &last)) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// The tool on a console of its own that has no window, as a program starting
// it with CREATE_NO_WINDOW gives it: its input from the dialogue file, its
// output and errors, left unset, on that console.
int run_without_window(const wchar_t* tool_path) {
    HANDLE dialogue = dialogue_file();
    if (dialogue == INVALID_HANDLE_VALUE)
        return failed("cannot write the dialogue file");
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = dialogue;
    PROCESS_INFORMATION tool{};
    std::wstring command = L"\"" + std::wstring(tool_path) + L"\"";
    if (!CreateProcessW(tool_path, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &start, &tool))
        return failed("cannot start the tool");
    CloseHandle(dialogue);
    if (WaitForSingleObject(tool.hProcess, patience_ms) != WAIT_OBJECT_0) {
        TerminateProcess(tool.hProcess, 2);
        return failed("the tool waited on a console without a window");
    }
    DWORD status = 0;
    GetExitCodeProcess(tool.hProcess, &status);
    if (status != 1) {
        std::fprintf(stderr, "console_check: the tool ended with status %#lx, not 1\n", status);
        return 1;
    }
    return 0;
}

// Types each key once the tool has read the one before.
bool type_key_by_key(const console& c, std::wstring_view text, HANDLE tool) {
    for (wchar_t key : text)
        if (!write_events(c.input, typed(std::wstring_view(&key, 1))) ||
            !input_taken(c.input, tool))
            return false;
    return true;
}

// The dialogue of a zero-pivot stop: a report, then every value 0.
constexpr std::string_view stopping_dialogue = "report.txt 0 0 0 0 0\n";

// What the tool wrote before the zero-pivot stop and the stop's message.
constexpr std::wstring_view stop_message = L"diagonal term  0 0 equals zero";

// Starts `program` alone on this program's console, as Explorer starts a
// program on a console made for it: started suspended, it goes on once this
// program has left the console, so that it finds itself alone there at its
// start. Its input is `input` (nullptr: the console); its output and errors
// go to the console. A new console of its own would do as well on Windows,
// but wine without a display gives it one that is no console.
bool start_alone_on_console(const console& c, const wchar_t* program, HANDLE input,
                            PROCESS_INFORMATION& started) {
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = input != nullptr ? input : c.input;
    start.hStdOutput = c.output;
    start.hStdError = c.output;
    std::wstring command = L"\"" + std::wstring(program) + L"\"";
    if (!CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                        nullptr, &start, &started))
        return false;
    FreeConsole();
    return ResumeThread(started.hThread) != static_cast<DWORD>(-1);
}

// Comes back to the console of `process` (this program's own), once it has
// told at its start that it was alone there. The input mode to be put back
// is the one set before it started.
bool attach_to_console_of(DWORD process, console& c) {
    if (!AttachConsole(process))
        return false;
    c.input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    c.output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    return c.input != INVALID_HANDLE_VALUE && c.output != INVALID_HANDLE_VALUE &&
           GetConsoleMode(c.input, &mode) != 0;
}

// Waits until the file exists: the tool that made it has started.
bool appears(const wchar_t* name, HANDLE program) {
    for (DWORD waited = 0; waited < patience_ms; waited += 10) {
        if (GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES)
            return true;
        if (WaitForSingleObject(program, 10) == WAIT_OBJECT_0)
            return false;
    }
    return false;
}

// A program attached to: it reaches its key wait showing `text` and the key
// prompt, and a key ends it with `status`.
int ends_on_a_key(const console& c, HANDLE program, std::wstring_view text, const char* not_shown,
                  DWORD status) {
    if (int result = reach_key_wait(c, program); result != 0)
        return result;
    if (!shows(c, text, program) || !shows(c, L"Press any key to exit.", program))
        return failed(not_shown);
    if (!write_events(c.input, typed(L"q")))
        return failed("cannot type the key");
    return expect_end(c, program, status);
}

// The tool on a console of its own stops at a zero pivot: the message and the
// key prompt stay until a key, and the run ends with status 1.
int stop_on_own_console(console c, const wchar_t* tool_path) {
    HANDLE dialogue = dialogue_file(stopping_dialogue);
    if (dialogue == INVALID_HANDLE_VALUE)
        return failed("cannot write the dialogue file");
    PROCESS_INFORMATION tool{};
    if (!start_alone_on_console(c, tool_path, dialogue, tool))
        return failed("cannot start the tool alone on the console");
    CloseHandle(dialogue);
    // The report shows that the tool has started and told whose console it
    // has; coming back before then would make it shared.
    int result = 0;
    if (!appears(L"report.txt", tool.hProcess))
        result = failed("the tool made no report");
    else if (!attach_to_console_of(tool.dwProcessId, c))
        result = failed("cannot attach to the tool's console");
    else
        result = ends_on_a_key(c, tool.hProcess, stop_message,
                               "the message or the key prompt did not show", 1);
    if (result != 0)
        TerminateProcess(tool.hProcess, 2);
    return result;
}

// quelmar-draw.exe, in the tool's folder.
std::wstring drawer_beside(const wchar_t* tool_path) {
    std::wstring path(tool_path);
    std::size_t folder_end = path.find_last_of(L"\\/");
    return path.substr(0, folder_end == std::wstring::npos ? 0 : folder_end + 1) +
           L"quelmar-draw.exe";
}

// The drawer started with no argument alone on the console. It gives no
// sign of its start but its screen: this program comes back only after a
// time far beyond its start, and it must still be waiting then.
int draw_on_own_console(console c, const wchar_t* tool_path) {
    const std::wstring drawer = drawer_beside(tool_path);
    PROCESS_INFORMATION started{};
    if (!start_alone_on_console(c, drawer.c_str(), nullptr, started))
        return failed("cannot start quelmar-draw.exe alone on the console");
    constexpr DWORD start_allowance_ms = 5000;
    int result = 0;
    if (WaitForSingleObject(started.hProcess, start_allowance_ms) == WAIT_OBJECT_0)
        result = failed("quelmar-draw.exe ended without waiting for a key");
    else if (!attach_to_console_of(started.dwProcessId, c))
        result = failed("cannot attach to quelmar-draw's console");
    else
        result = ends_on_a_key(c, started.hProcess, L"Usage: quelmar-draw",
                               "the usage or the key prompt did not show", 2);
    if (result != 0)
        TerminateProcess(started.hProcess, 3);
    return result;
}

int run_scenario(const console& c, const wchar_t* tool_path, std::wstring_view scenario) {
    if (scenario == L"no-window")
        return run_without_window(tool_path);
    if (scenario == L"own-console-stop")
        return stop_on_own_console(c, tool_path);
    if (scenario == L"draw-own-console")
        return draw_on_own_console(c, tool_path);
    const bool key_by_key = scenario == L"emoji-key-by-key";
    const bool typed_at_console =
        scenario == L"typed-name" || scenario == L"ctrl-c-at-prompt" || key_by_key;
    int split_length = 0;
    int split_in_first = 0;
    const bool split = swscanf(std::wstring(scenario).c_str(), L"split-%d-%d", &split_length,
                               &split_in_first) == 2 &&
                       split_length >= 2 && split_length <= 4 && split_in_first >= 0 &&
                       split_in_first < split_length;
    const test_character split_character = character_of(split_length);
    const bool lock = scenario == L"high-lock" || scenario == L"lock-from-2^63" ||
                      scenario == L"lock-on-the-last-byte";
    const bool shared_stop = scenario == L"shared-console-stop";
    // The tool refuses the report, or stops, in these, and ends without a key
    // wait: the console is not its own.
    const bool refused = scenario == L"split-character" || split || lock || shared_stop;
    HANDLE lock_holder = INVALID_HANDLE_VALUE;
    if (lock) {
        lock_holder = scenario == L"lock-from-2^63" ? locked_report(0x80000000, 0, 1)
                      : scenario == L"lock-on-the-last-byte"
                          ? locked_report(0xffffffff, 0xffffffff, 1)
                          : locked_report();
        if (lock_holder == INVALID_HANDLE_VALUE)
            return failed("cannot lock the report file");
    }
    HANDLE dialogue =
        typed_at_console                 ? c.input
        : shared_stop                    ? dialogue_file(stopping_dialogue)
        : scenario == L"ansi-name"       ? dialogue_file("caf\xe9.txt 2 1000 4 3000 1\n")
        : scenario == L"dotted-name"     ? dialogue_file("\"trail.txt.\" 2 1000 4 3000 1\n")
        : scenario == L"split-character" ? dialogue_file(name_across_the_block() + "\n")
        : split ? dialogue_file(name_across_the_block(split_character, split_in_first) + "\n")
                : dialogue_file();
    if (dialogue == INVALID_HANDLE_VALUE)
        return failed("cannot write the dialogue file");
    DWORD plain_status = 0;
    if (scenario == L"ctrl-c-at-prompt" && !status_after_ctrl_c(c, plain_status))
        return failed("Ctrl-C did not end a plain line read");
    PROCESS_INFORMATION tool{};
    if (!start_on_console(c, tool_path, L"\"" + std::wstring(tool_path) + L"\"", dialogue, tool))
        return failed("cannot start the tool");
    if (!typed_at_console)
        CloseHandle(dialogue);

    int result = 0;
    if (refused) {
        result = expect_end(c, tool.hProcess, 1);
        if (result == 0 && lock &&
            !shows(c, L"report.txt: another process holds a lock on it", tool.hProcess))
            result = failed("the lock was not told");
        if (result == 0 && shared_stop && !shows(c, stop_message, tool.hProcess))
            result = failed("the zero-pivot stop was not told");
        if (result == 0 && scenario == L"split-character" &&
            !shows(c, L"\u00e9\u00e9: ", tool.hProcess))
            result = failed("the refused name did not show");
        if (result == 0 && split &&
            !shows(c, split_character.wide + split_character.wide + L": ", tool.hProcess))
            result = failed("the refused name did not show");
        if (result == 0 && shows_a_broken_character(c))
            result = failed("a character showed as U+FFFD");
    } else if (scenario == L"ctrl-c-at-prompt") {
        if (!shows(c, L"Enter output filename", tool.hProcess))
            result = failed("the name prompt did not show");
        else if (!write_events(c.input, ctrl_c()))
            result = failed("cannot type Ctrl-C");
        else
            result = expect_end(c, tool.hProcess, plain_status);
    } else {
        if (scenario == L"typed-name" &&
            !write_events(c.input,
                          typed(std::wstring(typed_report_name) + L"\r2\r1000 4\r3000\r1\r")))
            result = failed("cannot type the dialogue");
        if (key_by_key &&
            (!shows(c, L"Enter output filename", tool.hProcess) ||
             !type_key_by_key(c, std::wstring(emoji_report_name) + L"\r", tool.hProcess) ||
             !write_events(c.input, typed(L"2\r1000 4\r3000\r1\r"))))
            result = failed("cannot type the dialogue key by key");
        if (result == 0)
            result = play_key_wait(c, tool.hProcess, scenario == L"key-ctrl-c");
        if (result == 0)
            result = expect_end(c, tool.hProcess, 1);
        if (result == 0 && scenario == L"ansi-name" &&
            !shows(c, L"   caf\u00e9.txt ", tool.hProcess))
            result = failed("the name did not show as it was read");
        if (result == 0 && scenario == L"dotted-name" && !shows(c, L"   trail.txt ", tool.hProcess))
            result = failed("the name did not show as the file made");
    }
    if (result != 0)
        TerminateProcess(tool.hProcess, 2);
    if (lock_holder != INVALID_HANDLE_VALUE)
        CloseHandle(lock_holder);
    return result;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wstring_view(argv[1]) == L"--read-line") {
        std::fprintf(stderr, "console_check: reading a line\n");
        char line[256];
        DWORD got = 0;
        ReadFile(GetStdHandle(STD_INPUT_HANDLE), line, sizeof line, &got, nullptr);
        return 7;
    }
    // The ANSI code page wine runs programs with, for the checks that need
    // one other than 1252.
    if (argc == 2 && std::wstring_view(argv[1]) == L"--code-page") {
        std::printf("%u\n", GetACP());
        return 0;
    }
    if (argc != 3)
        return failed("usage: console_check TOOL.exe key-letter|key-ctrl-c|typed-name|"
                      "ctrl-c-at-prompt|ansi-name|dotted-name|split-character|split-N-K|high-lock|"
                      "lock-from-2^63|lock-on-the-last-byte|emoji-key-by-key|no-window|"
                      "own-console-stop|shared-console-stop|draw-own-console");
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    console c{};
    c.input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    c.output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    if (c.input == INVALID_HANDLE_VALUE || c.output == INVALID_HANDLE_VALUE)
        return failed("no console to share with the tool");
    // A mode the tool cannot mistake for its own, to see it put back; line
    // input (and echo with it) off where keys are typed one by one.
    c.mode_before = ENABLE_PROCESSED_INPUT | ENABLE_INSERT_MODE | ENABLE_EXTENDED_FLAGS;
    if (std::wstring_view(argv[2]) != L"emoji-key-by-key")
        c.mode_before |= ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
    if (!SetConsoleMode(c.input, c.mode_before) || !FlushConsoleInputBuffer(c.input))
        return failed("cannot set the console's input mode");
    SetConsoleCtrlHandler(stay, TRUE);
    if (run_scenario(c, argv[1], argv[2]) != 0)
        return 1;
    std::fprintf(stderr, "console_check: %ls: passed\n", argv[2]);
    return 0;
}

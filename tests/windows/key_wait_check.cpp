// Runs the tool on the console this program has, with its dialogue from a
// file, and plays the person at the keyboard at the key wait: Shift, Ctrl,
// Alt and the lock keys down and up and a key release must not end it, then
// one last key must, with status 1 and the console's input
// mode as it was. Every wait has a limit.
// Usage: key_wait_check TOOL.exe letter|ctrl-c
// Ends with status 0 when the tool behaved, else 1 after a line saying why.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr DWORD patience_ms = 30000;

int failed(const char* what) {
    std::fprintf(stderr, "key_wait_check: %s\n", what);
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

// The tool's standard input: its whole dialogue, so that only the key is left.
HANDLE dialogue_input() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileW(L"key_wait_dialogue.txt", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_DELETE, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return file;
    const char dialogue[] = "key_wait_report.txt 2 1000 4 3000 1\n";
    DWORD written = 0;
    WriteFile(file, dialogue, sizeof dialogue - 1, &written, nullptr);
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    return file;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3)
        return failed("usage: key_wait_check TOOL.exe letter|ctrl-c");
    const std::wstring last = argv[2];
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);
    HANDLE output =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE)
        return failed("no console to share with the tool");
    // A mode the tool cannot mistake for its own, to see it put back.
    const DWORD mode_before = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                              ENABLE_INSERT_MODE | ENABLE_EXTENDED_FLAGS;
    if (!SetConsoleMode(input, mode_before) || !FlushConsoleInputBuffer(input))
        return failed("cannot set the console's input mode");
    HANDLE dialogue = dialogue_input();
    if (dialogue == INVALID_HANDLE_VALUE)
        return failed("cannot write the dialogue file");
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = dialogue;
    start.hStdOutput = output;
    start.hStdError = output;
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    PROCESS_INFORMATION tool{};
    if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &start, &tool))
        return failed("cannot start the tool");
    CloseHandle(dialogue);

    // The tool is at its key wait once it has changed the input mode.
    DWORD mode = mode_before;
    for (DWORD waited = 0; mode == mode_before; waited += 10) {
        if (waited >= patience_ms)
            return TerminateProcess(tool.hProcess, 2),
                   failed("the tool never reached the key wait");
        if (WaitForSingleObject(tool.hProcess, 10) == WAIT_OBJECT_0)
            return failed("the tool ended before the key wait");
        if (!GetConsoleMode(input, &mode))
            return TerminateProcess(tool.hProcess, 2), failed("cannot read the input mode");
    }
    if ((mode & (ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) != 0)
        return TerminateProcess(tool.hProcess, 2),
               failed("processed input, line input or echo is still on at the key wait");

    if (!write_events(input, keys_that_do_not_end_it()))
        return TerminateProcess(tool.hProcess, 2), failed("cannot write to the console input");
    if (!input_taken(input, tool.hProcess))
        return TerminateProcess(tool.hProcess, 2),
               failed("the tool ended, or did not read, on a modifier, lock key or release");
    // What it read did not end it.
    if (WaitForSingleObject(tool.hProcess, 500) == WAIT_OBJECT_0)
        return failed("the tool ended on a modifier, lock key or release");

    bool sent = false;
    if (last == L"letter")
        sent = write_events(input, {key('Q', true, L'q'), key('Q', false, L'q')});
    else if (last == L"ctrl-c")
        sent = write_events(input, {key(VK_CONTROL, true, 0, LEFT_CTRL_PRESSED),
                                    key('C', true, 3, LEFT_CTRL_PRESSED),
                                    key('C', false, 3, LEFT_CTRL_PRESSED), key(VK_CONTROL, false)});
    if (!sent)
        return TerminateProcess(tool.hProcess, 2), failed("cannot send the last key");
    if (WaitForSingleObject(tool.hProcess, patience_ms) != WAIT_OBJECT_0)
        return TerminateProcess(tool.hProcess, 2), failed("the last key did not end the tool");
    DWORD status = 0;
    GetExitCodeProcess(tool.hProcess, &status);
    if (status != 1) {
        std::fprintf(stderr, "key_wait_check: the tool ended with status %lu, not 1\n", status);
        return 1;
    }
    if (!GetConsoleMode(input, &mode) || mode != mode_before) {
        std::fprintf(stderr, "key_wait_check: input mode %#lx after the tool, %#lx before\n", mode,
                     mode_before);
        return 1;
    }
    DeleteFileW(L"key_wait_report.txt");
    std::fprintf(stderr, "key_wait_check: %ls: passed\n", last.c_str());
    return 0;
}

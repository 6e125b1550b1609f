#include "platform/key_wait.h"

#include <windows.h>

namespace platform {
namespace {

// What the control handler needs to put the console back. Set before the
// handler is installed.
HANDLE key_input = INVALID_HANDLE_VALUE;
DWORD saved_mode = 0;
volatile LONG in_key_mode = 0;

void leave_key_mode() {
    if (InterlockedExchange(&in_key_mode, 0) != 0)
        SetConsoleMode(key_input, saved_mode);
}

// Ctrl-Break, the console window closed, a log-off or a shutdown during the
// wait: the console's input mode back, then status 1.
BOOL WINAPI restore_and_end(DWORD) {
    leave_key_mode();
    ExitProcess(1);
}

// Shift, Ctrl, Alt and the lock keys pressed alone do not end the wait.
bool is_modifier(WORD key) {
    switch (key) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
        return true;
    default:
        return false;
    }
}

bool ends_the_wait(const INPUT_RECORD& event) {
    return event.EventType == KEY_EVENT && event.Event.KeyEvent.bKeyDown &&
           !is_modifier(event.Event.KeyEvent.wVirtualKeyCode);
}

} // namespace

void wait_for_key(stream console) {
    // Without the console on screen the key prompt went elsewhere, and a wait
    // would look like a hang.
    if (!is_console(console))
        return;
    // A console without a window (a program started the tool with
    // CREATE_NO_WINDOW): nobody can see the prompt or type the key.
    if (GetConsoleWindow() == nullptr)
        return;
    HANDLE input =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    if (!GetConsoleMode(input, &mode)) {
        CloseHandle(input);
        return;
    }
    key_input = input;
    saved_mode = mode;
    // The handler stays after the wait: with the console put back it only
    // ends the tool with status 1.
    SetConsoleCtrlHandler(restore_and_end, TRUE);
    // Processed input, line input and echo off, so that Ctrl-C is a key like
    // any other and one key is read as it goes down.
    InterlockedExchange(&in_key_mode, 1);
    if (!SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT |
                                                          ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)))
        InterlockedExchange(&in_key_mode, 0);
    // Keys typed earlier that the dialogue did not take are read here too, as
    // the console keeps them in the same buffer.
    for (;;) {
        INPUT_RECORD event{};
        DWORD got = 0;
        if (!ReadConsoleInputW(input, &event, 1, &got))
            break;
        if (got == 1 && ends_the_wait(event))
            break;
    }
    leave_key_mode();
    CloseHandle(input);
}

} // namespace platform

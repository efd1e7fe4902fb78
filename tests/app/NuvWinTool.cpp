// Acts on NUV from outside for the Wine tests, as a user or the system would:
//
//   nuv_wintool close TITLE           post WM_CLOSE to the top-level window with that title
//   nuv_wintool displaychange         reset the display mode: WM_DISPLAYCHANGE to all windows
//   nuv_wintool move HWND X Y         move a window (hex handle) to X, Y
//   nuv_wintool hide HWND             hide a window (hex handle), as another program could
//   nuv_wintool toggle caps|num|scroll  press and release the lock key (SendInput)
//   nuv_wintool key TITLE escape|return  post the key's press and release to the window
//   nuv_wintool answer CAPTION        press the OK button of the message box with that caption
//   nuv_wintool text CAPTION          print the text of that message box (UTF-8, whole)
//   nuv_wintool wait-exit PID SECONDS wait until the Windows process ends; prints its exit code
//
// Exit status 0 on success, 1 when the window or process is missing, 2 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: nuv_wintool close TITLE | displaychange | move HWND X Y | "
                 "hide HWND | toggle caps|num|scroll | key TITLE escape|return | answer CAPTION | "
                 "text CAPTION | "
                 "wait-exit PID SECONDS\n");
    return 2;
}

int Close(const wchar_t* title) {
    HWND hwnd = FindWindowW(nullptr, title);
    if (!hwnd) {
        return 1;
    }
    return PostMessageW(hwnd, WM_CLOSE, 0, 0) ? 0 : 1;
}

// A display change as the system announces it to every top-level window. A 64-bit program
// resets the display mode under Wine, which sends WM_DISPLAYCHANGE; a 32-bit program's mode
// change is refused there (DISP_CHANGE_BADMODE), so it broadcasts the same message with the
// current mode itself.
int DisplayChange() {
    if (ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL) {
        return 0;
    }
    DEVMODEW mode = {};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) {
        return 1;
    }
    return SendMessageTimeoutW(HWND_BROADCAST, WM_DISPLAYCHANGE, mode.dmBitsPerPel,
                               MAKELPARAM(mode.dmPelsWidth, mode.dmPelsHeight), SMTO_ABORTIFHUNG,
                               5000, nullptr)
               ? 0
               : 1;
}

HWND ParseWindow(const wchar_t* handle) {
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(wcstoull(handle, nullptr, 16)));
}

int Move(const wchar_t* handle, int x, int y) {
    HWND hwnd = ParseWindow(handle);
    if (!IsWindow(hwnd)) {
        return 1;
    }
    return SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) ? 0
                                                                                               : 1;
}

int Hide(const wchar_t* handle) {
    HWND hwnd = ParseWindow(handle);
    if (!IsWindow(hwnd)) {
        return 1;
    }
    ShowWindow(hwnd, SW_HIDE);
    return 0;
}

int Toggle(const wchar_t* key) {
    WORD vk = 0;
    if (wcscmp(key, L"caps") == 0) {
        vk = VK_CAPITAL;
    } else if (wcscmp(key, L"num") == 0) {
        vk = VK_NUMLOCK;
    } else if (wcscmp(key, L"scroll") == 0) {
        vk = VK_SCROLL;
    } else {
        return Usage();
    }
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = vk;
    inputs[1] = inputs[0];
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    return SendInput(2, inputs, sizeof(INPUT)) == 2 ? 0 : 1;
}

int Key(const wchar_t* title, const wchar_t* key) {
    WPARAM vk = 0;
    if (wcscmp(key, L"escape") == 0) {
        vk = VK_ESCAPE;
    } else if (wcscmp(key, L"return") == 0) {
        vk = VK_RETURN;
    } else {
        return Usage();
    }
    HWND hwnd = FindWindowW(nullptr, title);
    if (!hwnd) {
        return 1;
    }
    return PostMessageW(hwnd, WM_KEYDOWN, vk, 1) &&
                   PostMessageW(hwnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001))
               ? 0
               : 1;
}

int Answer(const wchar_t* caption) {
    HWND box = FindWindowW(L"#32770", caption);
    if (!box) {
        return 1;
    }
    return PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)))
               ? 0
               : 1;
}

// A message box's text is its static control with id 0xFFFF; printed whole, since the
// window probe cuts titles and prints one line per window.
int Text(const wchar_t* caption) {
    HWND box = FindWindowW(L"#32770", caption);
    HWND text = box ? GetDlgItem(box, 0xFFFF) : nullptr;
    if (!text) {
        return 1;
    }
    std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
    wide.resize(
        static_cast<std::size_t>(GetWindowTextW(text, wide.data(), static_cast<int>(wide.size()))));
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(),
                                                                  static_cast<int>(wide.size()),
                                                                  nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                        static_cast<int>(utf8.size()), nullptr, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::printf("\n");
    return 0;
}

int WaitExit(const wchar_t* pid, const wchar_t* seconds) {
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                 static_cast<DWORD>(wcstoul(pid, nullptr, 10)));
    if (!process) {
        // Already gone.
        std::printf("gone\n");
        return 0;
    }
    const DWORD waited = WaitForSingleObject(process, static_cast<DWORD>(_wtoi(seconds)) * 1000);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    if (waited != WAIT_OBJECT_0) {
        return 1;
    }
    std::printf("%lu\n", static_cast<unsigned long>(code));
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return Usage();
    }
    const std::wstring command = argv[1];
    if (command == L"close" && argc == 3) {
        return Close(argv[2]);
    }
    if (command == L"displaychange" && argc == 2) {
        return DisplayChange();
    }
    if (command == L"move" && argc == 5) {
        return Move(argv[2], _wtoi(argv[3]), _wtoi(argv[4]));
    }
    if (command == L"hide" && argc == 3) {
        return Hide(argv[2]);
    }
    if (command == L"toggle" && argc == 3) {
        return Toggle(argv[2]);
    }
    if (command == L"key" && argc == 4) {
        return Key(argv[2], argv[3]);
    }
    if (command == L"answer" && argc == 3) {
        return Answer(argv[2]);
    }
    if (command == L"text" && argc == 3) {
        return Text(argv[2]);
    }
    if (command == L"wait-exit" && argc == 4) {
        return WaitExit(argv[2], argv[3]);
    }
    return Usage();
}

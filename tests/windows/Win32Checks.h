// What the Win32 window tests share: failed checks counted and printed rather than stopping at
// the first, UTF-8 for messages, a pump that lets the windows paint, and the screen's dpi.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

namespace vellory::test {

inline int g_failedChecks = 0;

inline void Fail(const std::string &what)
{
    ++g_failedChecks;
    std::printf("FAIL: %s\n", what.c_str());
}

inline std::string Utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

// About 200 ms of messages: long enough for a window and its controls to paint.
inline void Pump()
{
    MSG message;
    for (int round = 0; round < 20; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

// The screen's resolution, as the windows are laid out for it.
inline int ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace vellory::test

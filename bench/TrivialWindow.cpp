// Peer of the Windows program under Wine: a trivial Win32 window of the splash's size, the
// default window procedure and the system's button-face background, nothing else.

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "TrivialWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA(
        "TrivialWindow", "", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, 492, 283, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

// Peer of vellory.exe's first opening of a site window, under Wine: a bare main window of the
// splash's size whose Ctrl+S opens a captioned window of 24 plain push buttons at the site
// buttons' places, with their captions, in the dialog font, without pictures and without the
// version 6 controls. The window is made when Ctrl+S comes, as the program's is on its first
// opening.

#include <windows.h>

namespace {

// clang-format off
const char *const kCaptions[24] = {
    " Billy Graham", "Bible Gateway", "Focus On The Family", "Amazing Bible",
    "Promise Keepers", "Koinonia House", "Gospelcom.net", "Christian Caf\xe9",
    "Online Scripture", "Answers In Genesis", " eHarmony", "Easton's Bible Dictionary",
    "Crosswalk", "Bible on the Web", "Harvest Online", "Nave's Topical Bible",
    "Christianity Today", "Sermon Search", "CrossDaily", "ChristianAnswers .net",
    "Blue Letter Bible", "Christian Headlines", "The Bible Source", "The Bible Master",
};
// clang-format on

// Pixels at 96 dpi: columns 0, 168, 336 and 496 from the first button at (16, 24) in the
// frame, which stands at (8, 8) in the window; rows 64 apart; buttons 113 x 43.
constexpr int kColumns[4] = {0, 168, 336, 496};

HWND g_sites = nullptr;

void OpenSiteWindow(HINSTANCE instance, HWND owner)
{
    if (!g_sites) {
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        RECT frame {0, 0, 672, 489};
        AdjustWindowRectEx(&frame, style, FALSE, WS_EX_TOOLWINDOW);
        g_sites = CreateWindowExA(WS_EX_TOOLWINDOW, "SiteWindow", "Desktop Shortcuts", style, 100, 100,
            frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance, nullptr);
        const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
        HWND group = CreateWindowExA(0, "BUTTON", "Desktop - Click on picture button to add shortcut to your Desktop",
            WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 8, 8, 649, 409, g_sites, nullptr, instance, nullptr);
        SendMessageA(group, WM_SETFONT, font, FALSE);
        for (int i = 0; i < 24; ++i) {
            HWND button = CreateWindowExA(0, "BUTTON", kCaptions[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                8 + 16 + kColumns[i % 4], 8 + 24 + i / 4 * 64, 113, 43, g_sites, nullptr, instance, nullptr);
            SendMessageA(button, WM_SETFONT, font, FALSE);
        }
    }
    ShowWindow(g_sites, SW_SHOW);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "MainWindow";
    RegisterClassA(&windowClass);
    windowClass.lpszClassName = "SiteWindow";
    RegisterClassA(&windowClass);
    HWND main = CreateWindowA(
        "MainWindow", "", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, 492, 283, nullptr, nullptr, instance, nullptr);
    ShowWindow(main, show);
    UpdateWindow(main);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_KEYDOWN && message.wParam == 'S' && GetKeyState(VK_CONTROL) < 0) {
            OpenSiteWindow(instance, main);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

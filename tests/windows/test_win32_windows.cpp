// What the Win32 renderer makes of the window tables, read back through the Windows API:
// every window of the program is opened, and each control's text and the keyboard order
// are checked against its table; the places, sizes and fonts of the main window's and the
// splash's controls against pixels written out here for 96 dpi (1440 twips to the inch:
// 15 twips to the pixel).
//
// Run under Wine on a display (tests/windows/with_display.sh), or on Windows at 100 %.

#include "platform/DesktopPlatform.h"
#include "platform/WindowModel.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Win32UserInterface.h"
#include "platform/win32/Win32Window.h"
#include "platform/windows/WindowsPlatform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vellory;

namespace {

int g_failedChecks = 0;

void Fail(const std::string &what)
{
    ++g_failedChecks;
    std::printf("FAIL: %s\n", what.c_str());
}

std::string Utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

void Pump()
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

HWND Control(const char *window, const char *control)
{
    return static_cast<HWND>(win32::ControlHandle(window, control));
}

std::string TextOf(HWND hwnd)
{
    wchar_t text[1024] = {};
    GetWindowTextW(hwnd, text, 1024);
    return Utf8(text);
}

// The control's rectangle in its window's client area.
RECT ClientRect(HWND control)
{
    RECT rect {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

struct Place {
    const char *control;
    int left, top, width, height;
};

void CheckPlaces(const char *window, const std::vector<Place> &places)
{
    for (const Place &place : places) {
        HWND hwnd = Control(window, place.control);
        if (!hwnd) {
            Fail(std::string(window) + "." + place.control + " is missing");
            continue;
        }
        const RECT rect = ClientRect(hwnd);
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (rect.left != place.left || rect.top != place.top || width != place.width || height != place.height) {
            char text[200];
            std::snprintf(text, sizeof text, "%s.%s at %ld,%ld size %dx%d, expected %d,%d size %dx%d", window,
                place.control, rect.left, rect.top, width, height, place.left, place.top, place.width, place.height);
            Fail(text);
        }
    }
}

struct FontFact {
    const char *control;
    const char *face;       // as the tables name it
    const char *lookAlike;  // what stands in for it where it is not installed
    int height;             // LOGFONT height: minus the em in pixels
    bool bold;
};

bool Installed(const wchar_t *face)
{
    LOGFONTW wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool *>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

void CheckFonts(const char *window, const std::vector<FontFact> &facts)
{
    for (const FontFact &fact : facts) {
        HWND hwnd = Control(window, fact.control);
        HFONT font = hwnd ? reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)) : nullptr;
        LOGFONTW logFont {};
        if (!font || !GetObjectW(font, sizeof logFont, &logFont)) {
            Fail(std::string(window) + "." + fact.control + " has no font");
            continue;
        }
        const std::string face = Utf8(logFont.lfFaceName);
        std::wstring wideFace(fact.face, fact.face + std::char_traits<char>::length(fact.face));
        const std::string expected = Installed(wideFace.c_str()) ? fact.face : fact.lookAlike;
        const bool bold = logFont.lfWeight >= FW_BOLD;
        if (face != expected || logFont.lfHeight != fact.height || bold != fact.bold)
            Fail(std::string(window) + "." + fact.control + " font " + face + " " + std::to_string(logFont.lfHeight)
                + (bold ? " bold" : "") + ", expected " + expected + " " + std::to_string(fact.height)
                + (fact.bold ? " bold" : ""));
    }
}

// The names of the controls in the order Tab visits them, from the first.
std::vector<std::string> KeyboardOrder(const ui::WindowDefinition &definition)
{
    HWND window = static_cast<HWND>(win32::OpenWindowHandle(definition.spec.name));
    std::vector<std::string> names;
    HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
    for (HWND at = first; at && names.size() <= definition.spec.controls.size();) {
        std::string name = "?";
        for (const ui::Control &control : definition.spec.controls)
            if (Control(definition.spec.name, control.name) == at)
                name = control.name;
        names.push_back(name);
        at = GetNextDlgTabItem(window, at, FALSE);
        if (at == first)
            break;
    }
    return names;
}

std::string Joined(const std::vector<std::string> &names)
{
    std::string joined;
    for (const std::string &name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

struct LoadText {
    const char *window;
    const char *control;
    const char *text;
};

constexpr LoadText kLoadTexts[] = {
    {"frmSplash", "lblProductName", "Vellory Christian Edition"},
    {"frmSplash", "lblVersion", "Version 1.0.0"},
    {"frmAbout", "lblTitle", "Vellory Christian Edition"},
    {"frmAbout", "lblVersion", "Version 1.0.0"},
};

// Every window: each control exists with its table's caption, and Tab visits the focusable
// ones by their place in the keyboard order.
void CheckEveryWindow()
{
    for (const ui::WindowDefinition *definition : ui::WindowDefinitions()) {
        const char *window = definition->spec.name;
        win32::ShowProgramWindow(window);
        Pump();
        if (!win32::OpenWindowHandle(window)) {
            Fail(std::string(window) + " did not open");
            continue;
        }
        std::vector<const ui::Control *> focusable;
        for (const ui::Control &control : definition->spec.controls) {
            HWND hwnd = Control(window, control.name);
            if (!hwnd) {
                Fail(std::string(window) + "." + control.name + " is missing");
                continue;
            }
            std::string caption = control.caption ? control.caption : "";
            // The splash's and About's Load put in the title and version.
            for (const LoadText &text : kLoadTexts)
                if (std::string(window) == text.window && std::string(control.name) == text.control)
                    caption = text.text;
            if (TextOf(hwnd) != caption)
                Fail(std::string(window) + "." + control.name + " text \"" + TextOf(hwnd) + "\", expected \"" + caption
                    + "\"");
            if (control.tabIndex != ui::kNoFocus)
                focusable.push_back(&control);
        }
        std::stable_sort(focusable.begin(), focusable.end(),
            [](const ui::Control *a, const ui::Control *b) { return a->tabIndex < b->tabIndex; });
        std::vector<std::string> expected;
        for (const ui::Control *control : focusable)
            expected.push_back(control->name);
        const std::vector<std::string> actual = KeyboardOrder(*definition);
        if (actual != expected)
            Fail(std::string(window) + " keyboard order: " + Joined(actual) + "; expected " + Joined(expected));
    }
}

void CheckClientSize(const char *window, int width, int height)
{
    RECT client {};
    GetClientRect(static_cast<HWND>(win32::OpenWindowHandle(window)), &client);
    if (client.right != width || client.bottom != height)
        Fail(std::string(window) + " client " + std::to_string(client.right) + "x" + std::to_string(client.bottom)
            + ", expected " + std::to_string(width) + "x" + std::to_string(height));
}

void CheckMainWindow()
{
    // 9930 x 6885 twips.
    CheckClientSize("Form1", 662, 459);
    // Controls in frames stand at the frames' corners plus their own place.
    CheckPlaces("Form1",
        {
            {"frameOptions", 8, 8, 649, 377},
            {"Label", 24, 32, 617, 73},
            {"Frame1", 24, 80, 300, 289},
            {"btnDesktopShortcuts", 48, 200, 241, 57},
            {"btnStartMenu", 48, 288, 241, 57},
            {"btnDesktopBackground", 48, 120, 241, 57},
            {"frameBrowserOptions", 344, 80, 296, 289},
            {"btnHomePage", 368, 120, 241, 57},
            {"btnFavoritesMenu", 368, 200, 241, 57},
            {"frameOKCancel", 8, 392, 649, 57},
            {"btnOK", 480, 408, 81, 33},
            {"btnCancel", 568, 408, 81, 33},
        });
    // The window's 8.25 points reach every control that names no font of its own.
    CheckFonts("Form1",
        {
            {"frameOptions", "Comic Sans MS", "Comic Neue", -11, false},
            {"Label", "Comic Sans MS", "Comic Neue", -11, false},
            {"btnDesktopShortcuts", "Comic Sans MS", "Comic Neue", -11, false},
            {"btnCancel", "Comic Sans MS", "Comic Neue", -11, false},
        });
    const std::vector<std::string> order = KeyboardOrder(*ui::FindWindowDefinition("Form1"));
    const std::string expected
        = "btnDesktopShortcuts btnStartMenu btnDesktopBackground btnHomePage btnFavoritesMenu btnOK btnCancel";
    if (Joined(order) != expected)
        Fail("Form1 keyboard order: " + Joined(order));
}

void CheckSplash()
{
    // 7380 x 4245 twips.
    CheckClientSize("frmSplash", 492, 283);
    CheckPlaces("frmSplash",
        {
            {"Frame1", 10, 4, 472, 270},
            {"imgLogo", 58, 60, 145, 127},
            {"lblCopyright", 386, 132, 89, 17},
            {"lblWarning", 20, 248, 457, 21},
            {"btnOK", 384, 224, 81, 33},
        });
    CheckFonts("frmSplash",
        {
            {"lblProductName", "Comic Sans MS", "Comic Neue", -24, true},
            {"lblPlatform", "Comic Sans MS", "Comic Neue", -21, false},
            {"lblVersion", "Arial", "Liberation Sans", -16, true},
            {"lblWarning", "Comic Sans MS", "Comic Neue", -11, false},
        });
    // Labels sized to their text: "Windows" and the version keep their right edge, 7005
    // twips from the window's left.
    for (const char *label : {"lblPlatform", "lblVersion"}) {
        const RECT rect = ClientRect(Control("frmSplash", label));
        if (rect.right != 467)
            Fail(std::string("frmSplash.") + label + " right edge " + std::to_string(rect.right) + ", expected 467");
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX controls {sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    win32::LoadLookAlikeFonts();
    win32::Win32UserInterface ui;
    WindowsPlatform platform(ui);
    InstallPlatform(&platform);

    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    if (dpi != 96) {
        std::printf("FAIL: the screen has %d dpi; these pixels are for 96\n", dpi);
        return 1;
    }
    try {
        CheckEveryWindow();
        CheckMainWindow();
        CheckSplash();
    } catch (const std::exception &e) {
        Fail(std::string("exception: ") + e.what());
    }
    std::printf("%s: %d failed checks\n", g_failedChecks ? "FAIL" : "PASS", g_failedChecks);
    std::fflush(stdout);
    InstallPlatform(nullptr);
    return g_failedChecks ? 1 : 0;
}

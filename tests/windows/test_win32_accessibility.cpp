// What a screen reader hears of each window on Windows: the names that MSAA (oleacc, which
// screen readers ask about the system's own controls) reads out for every window, and for the
// frames, pictures and buttons in it. The roles are printed beside them: they are the system's
// own for its controls and for dialog-manager windows, and nothing here sets them.
//
// Run under Wine on a display (tests/windows/with_display.sh), or on Windows.

#include "app/Windows.h"
#include "platform/DesktopPlatform.h"
#include "platform/win32/Win32UserInterface.h"
#include "platform/win32/Win32Window.h"
#include "platform/windows/WindowsPlatform.h"

#define WIN32_LEAN_AND_MEAN
#include "windows/Win32Checks.h"

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <string>

using namespace vellory;
using namespace vellory::test;

namespace {

struct Spoken {
    const char *window;
    const char *control;  // nullptr: the window itself
    const char *name;     // UTF-8
};

// clang-format off
constexpr Spoken kSpoken[] = {
    {"frmSplash", nullptr,   "Vellory Christian Edition"},
    {"frmSplash", "Frame1",  ""},
    {"frmSplash", "imgLogo", "Vellory logo: a cross above an open Bible"},
    {"frmSplash", "btnOK",   "OK"},

    {"Form1", nullptr,               "Vellory - Christian Edition"},
    {"Form1", "frameOptions",        "Vellory Options"},
    {"Form1", "Frame1",              "Desktop"},
    {"Form1", "frameBrowserOptions", "I.E. Browser"},
    {"Form1", "btnStartMenu",        "Start Menu..."},

    {"frmAbout", nullptr,      "About Vellory Christian Edition"},
    {"frmAbout", "picIcon",    "Vellory icon: a cross above an open Bible"},
    {"frmAbout", "cmdSysInfo", "System Info..."},

    {"frmDesktopShortcuts", nullptr,        "Desktop Shortcuts"},
    {"frmDesktopShortcuts", "frameDesktop", "Desktop - Click on picture button to add shortcut to your Desktop"},
    {"frmDesktopShortcuts", "CrossDaily",   "CrossDaily"},

    {"frmStartMenu", nullptr,        "Start Menu"},
    {"frmStartMenu", "lblStartMenu", "Start Menu - Click on Button Picture to Add Shortcut to the Start Menu"},

    {"frmFavoritesMenu", nullptr,              "Favorites"},
    {"frmFavoritesMenu", "frameFavorites",     "Favorites - Click on picture button to add shortcuts to your Favorites."},
    {"frmFavoritesMenu", "ChristianCaf\u00e9", "Christian Caf\u00e9"},

    {"frmHomePage", nullptr,         "Home Page"},
    {"frmHomePage", "frameHomePage", "Home Page - Click on picture button to set your Home Page in I.E."},

    {"frmDesktopBackground", nullptr,                "Desktop Background"},
    {"frmDesktopBackground", "frmDesktopBackground",
     "Desktop Background - Click on button picture to change the background image of your desktop."},
    {"frmDesktopBackground", "BannerOverMe",         "Banner Over Me"},
};
// clang-format on

struct Read {
    bool found = false;
    std::string name;
    std::string role;
};

// What MSAA reads for the window: the name and role of its client object, as a screen
// reader asks for them.
Read ReadAccessible(HWND hwnd)
{
    Read read;
    IAccessible *accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(
            hwnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void **>(&accessible)))
        || !accessible)
        return read;
    read.found = true;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (accessible->get_accName(self, &name) == S_OK && name) {
        read.name = Utf8(std::wstring(name, SysStringLen(name)));
        SysFreeString(name);
    }
    VARIANT role;
    VariantInit(&role);
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        wchar_t text[128] = {};
        GetRoleTextW(DWORD(role.lVal), text, 128);
        read.role = Utf8(text);
    }
    accessible->Release();
    return read;
}

void CheckSpoken(const Spoken &row)
{
    const std::string where = std::string(row.window) + (row.control ? std::string(".") + row.control : "");
    win32::ShowProgramWindow(row.window);
    Pump();
    HWND hwnd = static_cast<HWND>(
        row.control ? win32::ControlHandle(row.window, row.control) : win32::OpenWindowHandle(row.window));
    if (!hwnd) {
        Fail(where, "missing", "a window");
        return;
    }
    const Read read = ReadAccessible(hwnd);
    if (!read.found) {
        Fail(where + ": its MSAA object", "none", "one");
        return;
    }
    std::printf("%s: %s \"%s\"\n", where.c_str(), read.role.c_str(), read.name.c_str());
    CheckEqual(where + ": the name MSAA reads out", read.name, std::string(row.name));
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX controls {sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    win32::Win32UserInterface ui;
    WindowsPlatform platform(ui);
    InstallPlatform(&platform);
    ui::InstallWindowDefinitions(ui::WindowDefinitions());
    try {
        for (const Spoken &row : kSpoken)
            CheckSpoken(row);
    } catch (const std::exception &e) {
        Fail("the checks run to their end", std::string("stopped by a failure: ") + e.what(), "no failure");
    }
    const int status = Finish();
    InstallPlatform(nullptr);
    CoUninitialize();
    return status;
}

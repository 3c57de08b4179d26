#include "Win32UserInterface.h"

#include "platform/windows/WideText.h"

#include <windows.h>

#include <string_view>

namespace vellory::win32 {

namespace {

bool g_busy = false;

}  // namespace

void Win32UserInterface::ShowMessageBox(const std::string &title, const std::string &text)
{
    MessageBoxW(GetActiveWindow(), Wide(text).c_str(), Wide(title).c_str(), MB_OK);
}

void Win32UserInterface::SetBusyCursor(bool on)
{
    g_busy = on;
    // The windows' WM_SETCURSOR keeps it there until it is turned off.
    SetCursor(LoadCursorW(nullptr, on ? IDC_WAIT : IDC_ARROW));
}

bool BusyCursorOn()
{
    return g_busy;
}

}  // namespace vellory::win32

#include "WindowKit.h"

namespace vellory::win32 {

DWORD WindowStyle(const ui::WindowForm &form)
{
    DWORD style = DS_3DLOOK | WS_CLIPSIBLINGS;
    switch (form.border) {
    case ui::Border::FixedDialogNoTitleBar:
        // The dialog frame alone: without WS_BORDER it draws no caption.
        style |= WS_POPUP | WS_DLGFRAME | DS_MODALFRAME;
        break;
    case ui::Border::FixedDialog:
        style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        break;
    case ui::Border::FixedSingle:
        style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
        break;
    case ui::Border::Sizable:
        style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
        break;
    }
    if (form.minimiseBox)
        style |= WS_MINIMIZEBOX;
    if (form.maximiseBox)
        style |= WS_MAXIMIZEBOX;
    return style;
}

DWORD WindowExtendedStyle(const ui::WindowForm &form)
{
    DWORD style = form.inTaskbar ? WS_EX_APPWINDOW : 0;
    if (form.border == ui::Border::FixedDialog || form.border == ui::Border::FixedDialogNoTitleBar)
        style |= WS_EX_DLGMODALFRAME;
    return style;
}

// An owned window has no taskbar button. The tool-window style would give a small caption, and
// window managers on Linux do not give the keyboard to a tool window that Wine shows, not even
// to the splash.
HWND HiddenOwner()
{
    static HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return owner;
}

POINT CentredOnScreen(HWND window, int width, int height)
{
    MONITORINFO monitor {sizeof(monitor)};
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &work = monitor.rcWork;
    return {work.left + (work.right - work.left - width) / 2, work.top + (work.bottom - work.top - height) / 2};
}

}  // namespace vellory::win32

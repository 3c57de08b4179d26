#pragma once

// The handful of things every window of the program does the same way: its border and
// buttons in the title bar, its taskbar button, and its place in the middle of the screen.

#include "platform/WindowModel.h"

// The other Windows headers need its types first.
#include <windows.h>

namespace vellory::win32 {

// The window styles for the table's border and title-bar buttons, and for its taskbar button.
DWORD WindowStyle(const ui::WindowForm &form);
DWORD WindowExtendedStyle(const ui::WindowForm &form);

// The owner of the windows kept out of the taskbar.
HWND HiddenOwner();

// Where a window of this outer size stands centred on the work area of the screen it is on.
POINT CentredOnScreen(HWND window, int width, int height);

}  // namespace vellory::win32

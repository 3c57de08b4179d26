#pragma once

// The Win32 renderer: draws any window described as data (platform/WindowModel.h) with the
// system's own controls, inside an empty dialog so that the dialog manager gives Tab, Enter,
// Esc and the access keys.

#include <string_view>

namespace vellory::win32 {

// Shows a window of the program by name: creates it, or brings the open one forward.
// Throws AppFailure for a name the program does not know.
void ShowProgramWindow(std::string_view name);

// For the tests of the windows: the window handle (HWND) of an open window of the program,
// and of a control of it by its table name; nullptr when there is none.
void *OpenWindowHandle(std::string_view window);
void *ControlHandle(std::string_view window, std::string_view control);

// Runs the program's message loop until its last window closes or a failure ends it;
// returns the exit status.
int RunMessageLoop();

// For the tests of the windows: handles the messages that are waiting, as the message loop
// does (key preview, shortcut keys, the dialog manager's keys), and returns without waiting
// for more; false once the program has been told to end.
bool HandlePendingMessages();

}  // namespace vellory::win32

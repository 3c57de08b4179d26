#pragma once

// The toolkit services on Windows: message boxes and the busy pointer, through user32.

#include "platform/DesktopPlatform.h"

namespace vellory::win32 {

class Win32UserInterface : public UserInterfaceServices {
public:
    // A box owned by the active window, so that it stays in front of it and blocks it.
    void ShowMessageBox(const std::string &title, const std::string &text) override;
    void SetBusyCursor(bool on) override;
};

// Whether the busy pointer is on: the program's windows keep it over themselves while it is.
bool BusyCursorOn();

}  // namespace vellory::win32

#pragma once

// The graphical button of the option windows: a push button of the system's, which takes the
// focus, answers Enter and clicks as the other buttons do, painted here with its picture
// centred above its caption, or its caption alone when it has no picture.

#include <string>

// The other Windows headers need its types first.
#include <windows.h>

#include <commctrl.h>

namespace vellory::win32 {

// Answers the button's custom-draw notification (NM_CUSTOMDRAW) for the picture of that name,
// the caption text (with its access key's "&") and the window's dpi: paints the whole button
// before the system would, and returns what the dialog is to answer (DWLP_MSGRESULT).
LRESULT DrawPictureButton(HWND button, const char *picture, const std::wstring &text, UINT dpi, NMCUSTOMDRAW &draw);

}  // namespace vellory::win32

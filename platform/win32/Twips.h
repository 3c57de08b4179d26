#pragma once

// Window layouts are kept in twips, the unit they were designed in, so the numbers in the
// tables stay the ones on the drawings; the pictures are kept in pixels at 96 dpi. Both are
// turned into the pixels of the window's screen here.

// The other Windows headers need its types first.
#include <windows.h>

namespace vellory::win32 {

// Twips to pixels at the window's DPI, 1440 twips to the inch, rounded.
inline int Pixels(int twips, UINT dpi)
{
    return MulDiv(twips, int(dpi), 1440);
}

// Picture pixels are 96-dpi pixels.
inline int Scaled(int pixels, UINT dpi)
{
    return MulDiv(pixels, int(dpi), 96);
}

}  // namespace vellory::win32

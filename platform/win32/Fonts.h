#pragma once

// The faces the window tables name, on machines that may lack them.

#include <string>

namespace vellory::win32 {

// Makes the look-alike faces built into the program usable by this process only (once; FaceFor
// does it when it needs them).
void LoadLookAlikeFonts();

// The face to ask for: the named one where it is installed, otherwise its look-alike.
std::wstring FaceFor(const char *family);

}  // namespace vellory::win32

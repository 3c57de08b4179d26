#pragma once

// The faces the window tables name, on machines that may lack them.

#include <string>

namespace vellory::win32 {

// Makes the look-alike faces built into the program usable by this process only (once; FaceFor
// does it when it needs them).
void LoadLookAlikeFonts();

// Whether the system has a font of this face (the look-alikes, private to the process, never
// count).
bool Installed(const std::wstring &face);

// The face to ask for: the named one where it is installed, otherwise its look-alike.
std::wstring FaceFor(const char *family);

// The quality to ask CreateFont for a text of this family and size: the system's own, but for
// the look-alike of "Comic Sans MS" at caption sizes, which is drawn without smoothing.
unsigned long QualityFor(const char *family, double points);

}  // namespace vellory::win32

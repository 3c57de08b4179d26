#pragma once

// Sets the desktop wallpaper to one of 24 pictures, one click per picture. The window keeps
// nothing: each click acts at once, and OK and Cancel only close it.

#include "platform/WindowModel.h"

namespace vellory {

const ui::WindowDefinition &frmDesktopBackgroundWindow();

}  // namespace vellory

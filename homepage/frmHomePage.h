#pragma once

// Makes a catalogued site the browser's start page, one click per site. The window keeps
// nothing: each click writes at once, and OK and Cancel only close it.

#include "platform/WindowModel.h"

namespace vellory {

const ui::WindowDefinition &frmHomePageWindow();

}  // namespace vellory

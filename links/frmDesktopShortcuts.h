#pragma once

#include "platform/WindowModel.h"

namespace vellory {

// Places a shortcut to a site on the Desktop, one click per site.
const ui::WindowDefinition &frmDesktopShortcutsWindow();

}  // namespace vellory

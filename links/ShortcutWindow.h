#pragma once

// The window that places Internet shortcuts, one site per click, in one shell folder. The
// Desktop Shortcuts, Start Menu and Favorites Menu windows are this window; they differ only
// in their row of one table of differences (ShortcutWindow.cpp), and each window's own file
// names its row.

#include "links/InternetShortcut.h"
#include "platform/WindowModel.h"

namespace vellory {

ui::WindowDefinition DescribeShortcutWindow(ShortcutTarget target);

}  // namespace vellory

#include "frmDesktopShortcuts.h"

#include "links/ShortcutWindow.h"

namespace vellory {

const ui::WindowDefinition &frmDesktopShortcutsWindow()
{
    static const ui::WindowDefinition window = DescribeShortcutWindow(ShortcutTarget::Desktop);
    return window;
}

}  // namespace vellory

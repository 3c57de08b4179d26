#include "frmStartMenu.h"

#include "links/ShortcutWindow.h"

namespace vellory {

const ui::WindowDefinition &frmStartMenuWindow()
{
    static const ui::WindowDefinition window = DescribeShortcutWindow(ShortcutTarget::StartMenu);
    return window;
}

}  // namespace vellory

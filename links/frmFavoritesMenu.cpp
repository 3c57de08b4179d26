#include "frmFavoritesMenu.h"

#include "links/ShortcutWindow.h"

namespace vellory {

const ui::WindowDefinition &frmFavoritesMenuWindow()
{
    static const ui::WindowDefinition window = DescribeShortcutWindow(ShortcutTarget::Favorites);
    return window;
}

}  // namespace vellory

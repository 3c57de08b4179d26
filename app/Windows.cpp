#include "app/Windows.h"

#include "app/Form1.h"
#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include "background/frmDesktopBackground.h"
#include "homepage/frmHomePage.h"
#include "links/frmDesktopShortcuts.h"
#include "links/frmFavoritesMenu.h"
#include "links/frmStartMenu.h"

#include <array>

namespace vellory::ui {

std::span<const WindowDefinition *const> WindowDefinitions()
{
    static const std::array<const WindowDefinition *, 8> windows {
        &frmSplashWindow(),
        &Form1Window(),
        &frmAboutWindow(),
        &frmDesktopShortcutsWindow(),
        &frmStartMenuWindow(),
        &frmFavoritesMenuWindow(),
        &frmHomePageWindow(),
        &frmDesktopBackgroundWindow(),
    };
    return windows;
}

}  // namespace vellory::ui

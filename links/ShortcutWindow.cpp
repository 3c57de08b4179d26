#include "ShortcutWindow.h"

#include "options/OptionWindow.h"
#include "sites/SiteCatalogue.h"
#include "sites/SiteGrid.h"
#include "platform/DesktopPlatform.h"

#include <string>

namespace vellory {

namespace {

// Everything in which the shortcut windows differ. Positions and sizes are in twips.
struct ShortcutWindowLayout {
    ShortcutTarget target;
    const char *name;
    const char *caption;
    const char *siteFrameName;
    const char *siteFrameCaption;
    ui::TwipsBox siteFrame;
    int gridLeft;  // the first column's left and the first row's top, inside the site frame
    int gridTop;
    bool blankBeforeEvangelist;
    OKCancelLayout okCancel;
};

// clang-format off
const ShortcutWindowLayout kLayouts[] = {
    {
        .target                = ShortcutTarget::Desktop,
        .name                  = "frmDesktopShortcuts",
        .caption               = "Desktop Shortcuts",
        .siteFrameName         = "frameDesktop",
        .siteFrameCaption      = "Desktop - Click on picture button to add shortcut to your Desktop",
        .siteFrame             = {120, 120, 9735, 6135},
        .gridLeft              = 240,
        .gridTop               = 360,
        .blankBeforeEvangelist = true,
        // OK at 7200,6480 and Cancel at 8520,6480 in the window.
        .okCancel = {.frame = {120, 6240, 9735, 975}, .okLeft = 7080, .okTop = 240, .cancelLeft = 8400,
                     .cancelTop = 240},
    },
    {
        .target                = ShortcutTarget::StartMenu,
        .name                  = "frmStartMenu",
        .caption               = "Start Menu",
        .siteFrameName         = "lblStartMenu",
        .siteFrameCaption      = "Start Menu - Click on Button Picture to Add Shortcut to the Start Menu",
        .siteFrame             = {120, 120, 9855, 6375},
        .gridLeft              = 360,
        .gridTop               = 480,
        .blankBeforeEvangelist = false,
        // The frame only draws a border around buttons that stand on the window.
        .okCancel = {.frame = {120, 6480, 9855, 855}, .okLeft = 7320, .okTop = 6720, .cancelLeft = 8640,
                     .cancelTop = 6720, .okCaption = "OK", .buttonsOnWindow = true},
    },
    {
        .target                = ShortcutTarget::Favorites,
        .name                  = "frmFavoritesMenu",
        .caption               = "Favorites",
        .siteFrameName         = "frameFavorites",
        .siteFrameCaption      = "Favorites - Click on picture button to add shortcuts to your Favorites.",
        .siteFrame             = {120, 120, 9855, 6375},
        .gridLeft              = 360,
        .gridTop               = 480,
        .blankBeforeEvangelist = false,
        // OK at 7320,6720 and Cancel at 8640,6720 in the window.
        .okCancel = {.frame = {120, 6480, 9855, 855}, .okLeft = 7200, .okTop = 240, .cancelLeft = 8520,
                     .cancelTop = 240, .font = "MS Sans Serif", .okFirst = true},
    },
};
// clang-format on

const ShortcutWindowLayout &LayoutFor(ShortcutTarget target)
{
    for (const ShortcutWindowLayout &layout : kLayouts) {
        if (layout.target == target)
            return layout;
    }
    throw AppFailure(kErrorInvalidParameter, "No shortcut window for this folder");
}

}  // namespace

ui::WindowDefinition DescribeShortcutWindow(ShortcutTarget target)
{
    const ShortcutWindowLayout &layout = LayoutFor(target);
    ui::WindowDefinition window;
    window.form = OptionWindowForm(layout.name, layout.caption);
    window.form.controls.push_back({.name = layout.siteFrameName,
        .kind = ui::ControlKind::Frame,
        .box = layout.siteFrame,
        .caption = layout.siteFrameCaption,
        .font = {"Comic Sans MS", 8.25}});
    // OK and Cancel come first in the keyboard order, then the sites.
    AddOKCancel(window, layout.okCancel);
    AddSiteGrid(window, {layout.siteFrameName, layout.gridLeft, layout.gridTop, layout.blankBeforeEvangelist, 2},
        [target](const SiteEntry &site) {
            const std::string name(site.shortcutName(target));
            const std::string url(site.url);
            WriteInternetShortcut(target, name, url);
            // A desktop whose menu does not read the Start Menu's shortcut files gets an entry
            // of its own, known by the site's key, so a second click replaces it.
            if (target == ShortcutTarget::StartMenu)
                Platform().AddToApplicationMenu(std::string(site.key), TrimBlanks(name), TrimBlanks(url));
        });
    return window;
}

}  // namespace vellory

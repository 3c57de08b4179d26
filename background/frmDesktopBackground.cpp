#include "frmDesktopBackground.h"

#include "options/OptionWindow.h"
#include "background/Wallpapers.h"

#include <map>
#include <string>
#include <string_view>

namespace vellory {

namespace {

// A wallpaper's thumbnail is the picture resource named after its key, kept for as long as
// the window's table that names it.
const char *ThumbnailOf(const Wallpaper &wallpaper)
{
    static std::map<std::string_view, std::string> names;
    const auto [place, added] = names.try_emplace(wallpaper.key, "backgrounds/" + std::string(wallpaper.key));
    return place->second.c_str();
}

ui::WindowDefinition Describe()
{
    ui::WindowDefinition window;
    window.form = OptionWindowForm("frmDesktopBackground", "Desktop Background");
    // The picture frame bears the window's own name.
    window.form.controls.push_back({.name = "frmDesktopBackground",
        .kind = ui::ControlKind::Frame,
        .box = {240, 120, 9615, 6015},
        .caption = "Desktop Background - Click on button picture to change the background image of your desktop.",
        .font = {"Comic Sans MS", 8.25}});
    // Cancel, OK, then the pictures down the columns as the table lists them. Opening on
    // Cancel means an Enter typed right away closes the window instead of changing the desktop.
    AddOKCancel(window,
        {.frameName = "frmOKCancel",
            .frame = {240, 6240, 9615, 855},
            .okLeft = 6840,
            .okTop = 240,
            .cancelLeft = 8160,
            .cancelTop = 240});
    int tabIndex = 2;
    for (const Wallpaper &wallpaper : Wallpapers()) {
        window.form.controls.push_back({.name = wallpaper.key.data(),
            .kind = ui::ControlKind::PictureButton,
            .container = "frmDesktopBackground",
            .box = {wallpaper.left, wallpaper.top, kPictureButtonWidth, kPictureButtonHeight},
            .caption = wallpaper.caption.data(),
            .font = kPictureButtonFont,
            .toolTip = wallpaper.caption.data(),
            .picture = ThumbnailOf(wallpaper),
            .tabIndex = tabIndex++});
        // No check that the file is there and no message: what the desktop then shows is the
        // system's affair.
        window.clicks.push_back({wallpaper.key.data(), [key = wallpaper.key](ui::WindowHost &) { SetWallpaper(key); }});
    }
    return window;
}

}  // namespace

const ui::WindowDefinition &frmDesktopBackgroundWindow()
{
    static const ui::WindowDefinition window = Describe();
    return window;
}

}  // namespace vellory

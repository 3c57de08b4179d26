#include "Form1.h"

#include "platform/DesktopPlatform.h"

namespace vellory {

namespace {

using namespace ui;

// Every window that Form1 opens, with its button (if any) and its menu twin.
struct WindowCommand {
    const char *button;  // nullptr: menu only
    const char *menuItem;
    const char *window;
};

// clang-format off
constexpr WindowCommand kWindowCommands[] = {
    {"btnDesktopBackground", "DesktopBackground", "frmDesktopBackground"},
    {"btnDesktopShortcuts",  "DesktopShortcuts",  "frmDesktopShortcuts"},
    {"btnStartMenu",         "StartMenu",         "frmStartMenu"},
    {"btnFavoritesMenu",     "FavoritesMenu",     "frmFavoritesMenu"},
    {"btnHomePage",          "IEHomePage",        "frmHomePage"},
    {nullptr,                "AboutVellory",      "frmAbout"},
};
// clang-format on

WindowDefinition Describe()
{
    WindowDefinition window;
    // clang-format off
    window.form = {
        .name = "Form1",
        .caption = "Vellory - Christian Edition",
        .clientWidth = 9930,
        .clientHeight = 6885,
        .border = Border::Sizable,
        .minimiseBox = true,
        .icon = "icons/main",
        .font = {"Comic Sans MS", 8.25},
        .controls = {
            {.name = "frameOptions", .kind = ControlKind::Frame, .box = {120, 120, 9735, 5655},
             .caption = "Vellory Options"},
            {.name = "Label", .kind = ControlKind::Label, .container = "frameOptions", .box = {240, 360, 9255, 1095},
             .caption = "Vellory  - Christian Edition provides the following options so that you can add links to "
                        "the best Christian websites for Everyone on the internet. There are over 20 links to add "
                        "to your computer. You can choose from 1 to all of them for each area. You can also change "
                        "your desktop image and your Internet Explorer Home Page.",
             .wordWrap = true},
            {.name = "Frame1", .kind = ControlKind::Frame, .container = "frameOptions",
             .box = {240, 1080, 4500, 4335}, .caption = "Desktop"},
            {.name = "btnDesktopShortcuts", .kind = ControlKind::CommandButton, .container = "Frame1",
             .box = {360, 1800, 3615, 855}, .caption = "Desktop &Shortcuts...", .tabIndex = 0},
            {.name = "btnStartMenu", .kind = ControlKind::CommandButton, .container = "Frame1",
             .box = {360, 3120, 3615, 855}, .caption = "Start &Menu...", .tabIndex = 1},
            // On the window, in front of the frames: it stands in the Desktop column all the same.
            {.name = "btnDesktopBackground", .kind = ControlKind::CommandButton, .box = {720, 1800, 3615, 855},
             .caption = "Desktop &Background...", .tabIndex = 2},
            {.name = "frameBrowserOptions", .kind = ControlKind::Frame, .box = {5160, 1200, 4433, 4335},
             .caption = "I.E. Browser"},
            {.name = "btnHomePage", .kind = ControlKind::CommandButton, .container = "frameBrowserOptions",
             .box = {360, 600, 3615, 855}, .caption = "Home &Page...", .tabIndex = 3},
            {.name = "btnFavoritesMenu", .kind = ControlKind::CommandButton, .container = "frameBrowserOptions",
             .box = {360, 1800, 3615, 855}, .caption = "F&avorites Menu", .tabIndex = 4},
            {.name = "frameOKCancel", .kind = ControlKind::Frame, .box = {120, 5880, 9735, 855}},
            {.name = "btnOK", .kind = ControlKind::CommandButton, .box = {7200, 6120, 1215, 495},
             .caption = "&OK", .tabIndex = 5},
            {.name = "btnCancel", .kind = ControlKind::CommandButton, .box = {8520, 6120, 1215, 495},
             .caption = "&Cancel", .tabIndex = 6, .isCancel = true},
        },
        .menus = {
            {"File", "&File"},
            {"VelloryOptions", "&Vellory Options"},
            {"Help", "&Help"},
        },
        .menuItems = {
            {"File",           "Close",             "&Close",              {true, 0, 4}},
            {"VelloryOptions", "DesktopBackground", "Desktop &Background", {true, 'B'}},
            {"VelloryOptions", "DesktopShortcuts",  "Desktop &Shortcuts",  {true, 'S'}},
            {"VelloryOptions", "FavoritesMenu",     "&Favorites Menu",     {true, 'A'}},
            {"VelloryOptions", "IEHomePage",        "I.E. &Home Page",     {true, 'P'}},
            {"VelloryOptions", "StartMenu",         "Start &Menu",         {true, 'M'}},
            {"Help",           "AboutVellory",      "Ab&out Vellory",      {true, 'O'}},
            {"Help",           "VelloryWebsite",    "&Vellory Website",    {true, 'K'}},
        },
    };
    // clang-format on

    for (const WindowCommand &command : kWindowCommands) {
        const Handler show = [window = command.window](WindowHost &host) { host.Show(window); };
        if (command.button)
            window.clicks.push_back({command.button, show});
        window.clicks.push_back({command.menuItem, show});
    }
    // Closing Form1 closes no other window.
    for (const char *closing : {"btnOK", "btnCancel", "Close"})
        window.clicks.push_back({closing, [](WindowHost &host) { host.Close(); }});
    window.clicks.push_back({"VelloryWebsite", [](WindowHost &) { Platform().OpenDocument("Open", kWebsiteUrl); }});
    return window;
}

}  // namespace

const WindowDefinition &Form1Window()
{
    static const WindowDefinition window = Describe();
    return window;
}

}  // namespace vellory

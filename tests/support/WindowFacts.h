#pragma once

// What the tests expect of the shell's windows, written out once: the splash, the main window
// and the About window, each with its controls and menus. Positions and sizes are in twips, as
// the windows were laid out; beside each box stands the rectangle in pixels that it must give at
// 15 twips to the pixel (round(twips / 15) for each number), worked out by hand so that a
// renderer that rounds or offsets differently fails. Every test that checks these windows'
// tables or drawing reads from here, never from the program's own tables.

#include "platform/WindowModel.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vellory::test {

// Where a caption comes from.
enum class TextSource {
    None,       // no caption at all
    Literal,    // this text, from the start
    SetAtLoad,  // set when the window loads; text is what the table holds until then
};

struct TextFact {
    TextSource source = TextSource::None;
    std::string_view text {};
};

inline constexpr TextFact kNoText {};

constexpr TextFact Literal(std::string_view text)
{
    return {TextSource::Literal, text};
}

constexpr TextFact SetAtLoad(std::string_view designText = {})
{
    return {TextSource::SetAtLoad, designText};
}

struct FontFact {
    std::string_view family;
    double points = 0;
    bool bold = false;
};

struct ColourFact {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct TwipsFact {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A line from (x1, y1) to (x2, y2), the end not drawn.
struct LineFact {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int pixelsWide = 1;
};

struct SizeFact {
    int width = 0;
    int height = 0;
};

struct PixelFact {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ControlFact {
    std::string_view name;
    ui::ControlKind kind = ui::ControlKind::Label;
    std::string_view container {};  // empty: the window
    TwipsFact box {};               // all but lines
    LineFact line {};               // lines only
    // Relative to its container. A label sized to its text keeps only its top and its left
    // edge, or its right edge when it is right-aligned.
    PixelFact pixels {};
    TextFact caption {};
    std::optional<FontFact> font {};      // what its text shows in; nullopt: it shows no text
    std::optional<ColourFact> colour {};  // its own colour of text or line; nullopt: the usual one
    std::string_view toolTip {};
    std::string_view picture {};  // a picture resource
    int keyboardOrder = -1;       // -1: it takes no focus
    bool isDefault = false;
    bool isCancel = false;
    ui::Alignment alignment = ui::Alignment::Left;
    bool sizeToText = false;
};

struct MenuFact {
    std::string_view name;
    std::string_view caption;
};

struct MenuItemFact {
    std::string_view menu;
    std::string_view name;
    std::string_view caption;
    char ctrlLetter = 0;      // Ctrl with this letter, or 0
    int ctrlFunctionKey = 0;  // Ctrl with this function key, or 0
};

struct WindowFact {
    std::string_view name;
    TextFact caption;
    SizeFact client;  // twips
    SizeFact clientPixels;
    ui::Border border = ui::Border::FixedSingle;
    bool minimiseBox = false;
    bool maximiseBox = false;
    bool inTaskbar = true;
    std::string_view icon;
    std::optional<FontFact> font;  // the window's own; nullopt: not given
    bool keyPreview = false;
    std::vector<ControlFact> controls;
    std::vector<MenuFact> menus {};
    std::vector<MenuItemFact> menuItems {};
};

inline constexpr FontFact kComicSans {"Comic Sans MS", 8.25};
inline constexpr ColourFact kBlack {0, 0, 0};

using Kind = ui::ControlKind;

// Keyboard order, where nothing else decides it, follows the order the controls are listed in.
// clang-format off
inline const std::vector<WindowFact> kWindowFacts = {
    {
        .name = "frmSplash",
        .caption = kNoText,
        .client = {7380, 4245},
        .clientPixels = {492, 283},
        .border = ui::Border::None,
        .inTaskbar = false,
        .icon = "icons/window",
        .keyPreview = true,
        .controls = {
            {.name = "btnOK", .kind = Kind::CommandButton,
             .box = {5760, 3360, 1215, 495}, .pixels = {384, 224, 81, 33},
             .caption = Literal("&OK"), .font = kComicSans, .keyboardOrder = 0, .isCancel = true},
            {.name = "Frame1", .kind = Kind::Frame,
             .box = {150, 60, 7080, 4050}, .pixels = {10, 4, 472, 270}},
            {.name = "lblProductName", .kind = Kind::Label, .container = "Frame1",
             .box = {600, 360, 5835, 525}, .pixels = {40, 24, 389, 35},
             .caption = SetAtLoad("Vellory - Christian Edition"), .font = FontFact {"Comic Sans MS", 18, true},
             .sizeToText = true},
            {.name = "imgLogo", .kind = Kind::Image, .container = "Frame1",
             .box = {720, 840, 2175, 1905}, .pixels = {48, 56, 145, 127},
             .picture = "splash/logo"},
            // Our own wording.
            {.name = "lblCopyright", .kind = Kind::Label, .container = "Frame1",
             .box = {5640, 1920, 1335, 255}, .pixels = {376, 128, 89, 17},
             .caption = Literal("Copyright \u00A9 2026"), .font = kComicSans},
            {.name = "lblPlatform", .kind = Kind::Label, .container = "Frame1",
             .box = {5445, 2280, 1410, 435}, .pixels = {363, 152, 94, 29},
             .caption = Literal("Windows"), .font = FontFact {"Comic Sans MS", 15.75},
             .alignment = ui::Alignment::Right, .sizeToText = true},
            {.name = "lblVersion", .kind = Kind::Label, .container = "Frame1",
             .box = {6525, 2700, 330, 285}, .pixels = {435, 180, 22, 19},
             .caption = SetAtLoad("1.0"), .font = FontFact {"Arial", 12, true},
             .alignment = ui::Alignment::Right, .sizeToText = true},
            // Our own wording.
            {.name = "lblWarning", .kind = Kind::Label, .container = "Frame1",
             .box = {150, 3660, 6855, 315}, .pixels = {10, 244, 457, 21},
             .caption = Literal("Warning: protected by copyright law. Patent pending."), .font = kComicSans},
        },
    },
    {
        .name = "Form1",
        .caption = Literal("Vellory - Christian Edition"),
        .client = {9930, 6885},
        .clientPixels = {662, 459},
        .border = ui::Border::Sizable,
        .minimiseBox = true,
        .inTaskbar = true,
        .icon = "icons/main",
        .font = kComicSans,
        .controls = {
            {.name = "frameOptions", .kind = Kind::Frame,
             .box = {120, 120, 9735, 5655}, .pixels = {8, 8, 649, 377},
             .caption = Literal("Vellory Options"), .font = kComicSans},
            {.name = "Label", .kind = Kind::Label, .container = "frameOptions",
             .box = {240, 360, 9255, 1095}, .pixels = {16, 24, 617, 73},
             .caption = Literal("Vellory  - Christian Edition provides the following options so that you can add "
                                "links to the best Christian websites for Everyone on the internet. There are over 20 "
                                "links to add to your computer. You can choose from 1 to all of them for each area. "
                                "You can also change your desktop image and your Internet Explorer Home Page."),
             .font = kComicSans},
            {.name = "Frame1", .kind = Kind::Frame, .container = "frameOptions",
             .box = {240, 1080, 4500, 4335}, .pixels = {16, 72, 300, 289},
             .caption = Literal("Desktop"), .font = kComicSans},
            {.name = "btnDesktopShortcuts", .kind = Kind::CommandButton, .container = "Frame1",
             .box = {360, 1800, 3615, 855}, .pixels = {24, 120, 241, 57},
             .caption = Literal("Desktop &Shortcuts..."), .font = kComicSans, .keyboardOrder = 0},
            {.name = "btnStartMenu", .kind = Kind::CommandButton, .container = "Frame1",
             .box = {360, 3120, 3615, 855}, .pixels = {24, 208, 241, 57},
             .caption = Literal("Start &Menu..."), .font = kComicSans, .keyboardOrder = 1},
            {.name = "btnDesktopBackground", .kind = Kind::CommandButton,
             .box = {720, 1800, 3615, 855}, .pixels = {48, 120, 241, 57},
             .caption = Literal("Desktop &Background..."), .font = kComicSans, .keyboardOrder = 2},
            {.name = "frameBrowserOptions", .kind = Kind::Frame,
             .box = {5160, 1200, 4433, 4335}, .pixels = {344, 80, 296, 289},
             .caption = Literal("I.E. Browser"), .font = kComicSans},
            {.name = "btnHomePage", .kind = Kind::CommandButton, .container = "frameBrowserOptions",
             .box = {360, 600, 3615, 855}, .pixels = {24, 40, 241, 57},
             .caption = Literal("Home &Page..."), .font = kComicSans, .keyboardOrder = 3},
            {.name = "btnFavoritesMenu", .kind = Kind::CommandButton, .container = "frameBrowserOptions",
             .box = {360, 1800, 3615, 855}, .pixels = {24, 120, 241, 57},
             .caption = Literal("F&avorites Menu"), .font = kComicSans, .keyboardOrder = 4},
            {.name = "frameOKCancel", .kind = Kind::Frame,
             .box = {120, 5880, 9735, 855}, .pixels = {8, 392, 649, 57}},
            {.name = "btnOK", .kind = Kind::CommandButton,
             .box = {7200, 6120, 1215, 495}, .pixels = {480, 408, 81, 33},
             .caption = Literal("&OK"), .font = kComicSans, .keyboardOrder = 5},
            {.name = "btnCancel", .kind = Kind::CommandButton,
             .box = {8520, 6120, 1215, 495}, .pixels = {568, 408, 81, 33},
             .caption = Literal("&Cancel"), .font = kComicSans, .keyboardOrder = 6, .isCancel = true},
        },
        .menus = {
            {"File",           "&File"},
            {"VelloryOptions", "&Vellory Options"},
            {"Help",           "&Help"},
        },
        .menuItems = {
            {"File",           "Close",             "&Close",              0,   4},
            {"VelloryOptions", "DesktopBackground", "Desktop &Background", 'B'},
            {"VelloryOptions", "DesktopShortcuts",  "Desktop &Shortcuts",  'S'},
            {"VelloryOptions", "FavoritesMenu",     "&Favorites Menu",     'A'},
            {"VelloryOptions", "IEHomePage",        "I.E. &Home Page",     'P'},
            {"VelloryOptions", "StartMenu",         "Start &Menu",         'M'},
            {"Help",           "AboutVellory",      "Ab&out Vellory",      'O'},
            {"Help",           "VelloryWebsite",    "&Vellory Website",    'K'},
        },
    },
    {
        .name = "frmAbout",
        .caption = SetAtLoad(),
        .client = {5730, 3555},
        .clientPixels = {382, 237},
        .border = ui::Border::FixedDialog,
        .inTaskbar = false,
        .icon = "icons/window",
        .controls = {
            {.name = "picIcon", .kind = Kind::PictureBox,
             .box = {240, 240, 540, 540}, .pixels = {16, 16, 36, 36},
             .picture = "icons/window"},
            {.name = "lblTitle", .kind = Kind::Label,
             .box = {1050, 240, 3885, 480}, .pixels = {70, 16, 259, 32},
             .caption = SetAtLoad(), .font = kComicSans, .colour = kBlack},
            {.name = "lblVersion", .kind = Kind::Label,
             .box = {1050, 780, 3885, 225}, .pixels = {70, 52, 259, 15},
             .caption = SetAtLoad(), .font = kComicSans},
            {.name = "lblDescription", .kind = Kind::Label,
             .box = {1050, 1125, 3885, 1170}, .pixels = {70, 75, 259, 78},
             .caption = Literal("Vellory Christian Edition provides parents and children the ability to easily put "
                                "the favorite Christian website links on their desktop, favorites menu and start "
                                "menu. It also allows customization of the I.E. Desktop and I.E. Home Page."),
             .font = kComicSans, .colour = kBlack},
            // The two members of the line array Line1, by index: an etched separator.
            {.name = "Line1_1", .kind = Kind::Line,
             .line = {90, 2445, 5654, 2445, 1}, .pixels = {6, 163, 371, 1},
             .colour = ColourFact {128, 128, 128}},
            {.name = "Line1_0", .kind = Kind::Line,
             .line = {105, 2460, 5654, 2460, 2}, .pixels = {7, 164, 370, 2},
             .colour = ColourFact {255, 255, 255}},
            // Our own wording.
            {.name = "lblDisclaimer", .kind = Kind::Label,
             .box = {255, 2625, 3870, 825}, .pixels = {17, 175, 258, 55},
             .caption = Literal("Warning: this program is protected by copyright law. Copyright \u00A9 2026. "
                                "Patent pending. Vellory is a trademark."),
             .font = kComicSans, .colour = kBlack},
            {.name = "cmdOK", .kind = Kind::CommandButton,
             .box = {4245, 2625, 1260, 345}, .pixels = {283, 175, 84, 23},
             .caption = Literal("OK"), .font = kComicSans, .keyboardOrder = 0, .isDefault = true, .isCancel = true},
            {.name = "cmdSysInfo", .kind = Kind::CommandButton,
             .box = {4260, 3075, 1245, 345}, .pixels = {284, 205, 83, 23},
             .caption = Literal("&System Info..."), .font = kComicSans, .keyboardOrder = 1},
        },
    },
};
// clang-format on

inline const WindowFact *FindWindowFact(std::string_view name)
{
    for (const WindowFact &window : kWindowFacts) {
        if (window.name == name)
            return &window;
    }
    return nullptr;
}

inline const ControlFact *FindControlFact(const WindowFact &window, std::string_view name)
{
    for (const ControlFact &control : window.controls) {
        if (control.name == name)
            return &control;
    }
    return nullptr;
}

}  // namespace vellory::test

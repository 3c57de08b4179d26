#pragma once

// What the tests expect of every window of the program, written out once: the splash, the main
// window, the About window and the five option windows, each with its controls and menus.
// Positions and sizes are in twips, as the windows were laid out; beside each box stands the
// rectangle in pixels that it must give at 15 twips to the pixel (round(twips / 15) for each
// number). For the shell's windows and the frames and OK and Cancel of the option windows it is
// worked out by hand; for the 48 picture buttons of the grids it is worked out here, from the
// twips written here, by PixelsOf, so that a renderer that rounds or offsets differently
// fails. Every test that checks these windows' tables or drawing reads from here, never from
// the program's own tables. The sites' captions, tooltips and pictures come from SiteFacts.h.

#include "platform/WindowModel.h"
#include "support/SiteFacts.h"

#include <algorithm>
#include <array>
#include <iterator>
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
    SizeFact pictureSize {};      // a picture button's picture, in pixels
    int keyboardOrder = -1;       // -1: it takes no focus
    bool isDefault = false;
    bool isCancel = false;
    ui::Alignment alignment = ui::Alignment::Left;
    bool sizeToText = false;
    std::string_view spokenName {};  // what a screen reader says for a picture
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
    ui::WindowRole role = ui::WindowRole::Main;
    std::vector<ControlFact> controls;
    std::vector<MenuFact> menus {};
    std::vector<MenuItemFact> menuItems {};
};

inline constexpr FontFact kComicSans {"Comic Sans MS", 8.25};
inline constexpr ColourFact kBlack {0, 0, 0};

using Kind = ui::ControlKind;

inline constexpr FontFact kComicSansBold {"Comic Sans MS", 8.25, true};
inline constexpr FontFact kMsSansSerif {"MS Sans Serif", 8.25};

// Pixels at 15 twips to the pixel, to the nearest: 1700 twips are 113 pixels, 650 are 43.
constexpr int PixelsOf(int twips)
{
    return (2 * twips + 15) / 30;
}

constexpr PixelFact PixelsOf(const TwipsFact &box)
{
    return {PixelsOf(box.left), PixelsOf(box.top), PixelsOf(box.width), PixelsOf(box.height)};
}

// Where a button stands in its grid, in twips from the grid's first cell.
struct GridCellFact {
    std::string_view key;
    int left = 0;
    int top = 0;
};

// The 24 site buttons row by row, the same cells in the four site windows. The columns stand
// 2520, 2520 and 2400 twips apart, the rows 960.
// clang-format off
inline constexpr std::array<GridCellFact, 24> kSiteCells = {{
    {"EvangelistSite",         0,    0}, {"BibleGateway",       2520,    0},
    {"FocusOnTheFamily",    5040,    0}, {"AmazingBible",       7440,    0},
    {"PromiseKeepers",         0,  960}, {"KoinoniaHouse",      2520,  960},
    {"GospelPortal",        5040,  960}, {"ChristianCaf\u00e9", 7440,  960},
    {"OnlineScripture",        0, 1920}, {"AnswersInGenesis",   2520, 1920},
    {"eHarmony",            5040, 1920}, {"EastonsBibleDictionary", 7440, 1920},
    {"Crosswalk",              0, 2880}, {"BibleontheWeb",      2520, 2880},
    {"HarvestOnline",       5040, 2880}, {"NavesTopicalBible",  7440, 2880},
    {"ChristianityToday",      0, 3840}, {"SermonSearch",       2520, 3840},
    {"CrossDaily",          5040, 3840}, {"ChristianAnswers",   7440, 3840},
    {"BlueLetterBible",        0, 4800}, {"ChristianHeadlines", 2520, 4800},
    {"TheBibleSource",      5040, 4800}, {"TheBibleMaster",     7440, 4800},
}};

// The site buttons' keyboard order, the same in the four site windows; it follows no pattern
// of the grid.
inline constexpr std::array<std::string_view, 24> kSiteKeyboardOrder = {
    "HarvestOnline", "Crosswalk", "PromiseKeepers", "OnlineScripture", "ChristianityToday", "BlueLetterBible",
    "KoinoniaHouse", "AnswersInGenesis", "BibleontheWeb", "SermonSearch", "ChristianHeadlines", "TheBibleSource",
    "ChristianCaf\u00e9", "ChristianAnswers", "AmazingBible", "BibleGateway", "NavesTopicalBible",
    "EastonsBibleDictionary", "CrossDaily", "TheBibleMaster", "GospelPortal", "FocusOnTheFamily", "eHarmony",
    "EvangelistSite",
};
// clang-format on

// The 24 site buttons of a site window: in frame, the grid's first cell at gridLeft, gridTop,
// the sites in the keyboard order from firstKeyboardOrder on. Caption, tooltip and picture are
// the site's; evangelistCaption, when given, stands for the evangelist's caption.
inline std::vector<ControlFact> SiteButtonFacts(
    std::string_view frame, int gridLeft, int gridTop, int firstKeyboardOrder, std::string_view evangelistCaption = {})
{
    std::vector<ControlFact> buttons;
    for (const GridCellFact &cell : kSiteCells) {
        const SiteFact *site = FindSiteFact(cell.key);
        const auto place = std::find(kSiteKeyboardOrder.begin(), kSiteKeyboardOrder.end(), cell.key);
        if (!site || place == kSiteKeyboardOrder.end())
            return {};  // no row at all, so that the checks of this window fail
        const TwipsFact box {gridLeft + cell.left, gridTop + cell.top, 1700, 650};
        const bool ownCaption = cell.key == "EvangelistSite" && !evangelistCaption.empty();
        buttons.push_back({.name = cell.key,
            .kind = Kind::PictureButton,
            .container = frame,
            .box = box,
            .pixels = PixelsOf(box),
            .caption = Literal(ownCaption ? evangelistCaption : site->caption),
            .font = kComicSansBold,
            .toolTip = site->toolTip,
            .picture = site->picture,
            .pictureSize = {site->pictureWidth, site->pictureHeight},
            .keyboardOrder = firstKeyboardOrder + int(std::distance(kSiteKeyboardOrder.begin(), place))});
    }
    return buttons;
}

// A wallpaper button: its place in the picture frame, its caption (also its tooltip) and its
// thumbnail.
struct WallpaperFact {
    std::string_view key;
    int left = 0;
    int top = 0;
    std::string_view caption;
    std::string_view picture;
    SizeFact pictureSize;
};

// Down the columns, which is also their keyboard order (ours: the table leaves it open).
// clang-format off
inline constexpr std::array<WallpaperFact, 24> kWallpaperFacts = {{
    {"Abraham",      240,  240,  "Abraham",        "backgrounds/Abraham",      {100, 75}},
    {"Armor",        240,  1200, "Armor",          "backgrounds/Armor",        {100, 75}},
    {"Attitude",     240,  2160, "Attitude",       "backgrounds/Attitude",     {100, 75}},
    {"BannerOverMe", 240,  3120, "Banner Over Me", "backgrounds/BannerOverMe", {94, 75}},
    {"Beginning",    240,  4080, "Beginning",      "backgrounds/Beginning",    {100, 75}},
    {"Calvary",      240,  5040, "Calvary",        "backgrounds/Calvary",      {100, 75}},
    {"Christian",    2760, 240,  "Christian",      "backgrounds/Christian",    {100, 75}},
    {"Daniel",       2760, 1200, "Daniel",         "backgrounds/Daniel",       {100, 75}},
    {"Easter1",      2760, 2160, "Easter 1",       "backgrounds/Easter1",      {100, 75}},
    {"Easter",       2760, 3120, "Easter",         "backgrounds/Easter",       {100, 75}},
    {"Fishers",      2760, 4080, "Fishers",        "backgrounds/Fishers",      {100, 75}},
    {"Flags",        2760, 5040, "Flags",          "backgrounds/Flags",        {100, 75}},
    {"Freedom",      5280, 240,  "Freedom",        "backgrounds/Freedom",      {100, 75}},
    {"GotJesus",     5280, 1200, "Got Jesus",      "backgrounds/GotJesus",     {100, 75}},
    {"Hammer",       5280, 2160, "Hammer",         "backgrounds/Hammer",       {100, 75}},
    {"Heavens",      5280, 3120, "Heavens",        "backgrounds/Heavens",      {100, 75}},
    {"Knowledge",    5280, 4080, "Knowledge",      "backgrounds/Knowledge",    {100, 75}},
    {"Nativity",     5280, 5040, "Nativity",       "backgrounds/Nativity",     {100, 75}},
    {"NOTW",         7680, 240,  "NOTW",           "backgrounds/NOTW",         {100, 75}},
    {"Restart",      7680, 1200, "Restart",        "backgrounds/Restart",      {100, 75}},
    {"Sky",          7680, 2160, "Sky",            "backgrounds/Sky",          {100, 75}},
    {"Stars",        7680, 3120, "Stars",          "backgrounds/Stars",        {100, 75}},
    {"Waters",       7680, 4080, "Waters",         "backgrounds/Waters",       {100, 75}},
    {"World",        7680, 5040, "World",          "backgrounds/World",        {100, 75}},
}};
// clang-format on

// The wallpaper buttons in the picture frame, in the keyboard order from firstKeyboardOrder on.
inline std::vector<ControlFact> WallpaperButtonFacts(std::string_view frame, int firstKeyboardOrder)
{
    std::vector<ControlFact> buttons;
    for (const WallpaperFact &wallpaper : kWallpaperFacts) {
        const TwipsFact box {wallpaper.left, wallpaper.top, 1700, 650};
        buttons.push_back({.name = wallpaper.key,
            .kind = Kind::PictureButton,
            .container = frame,
            .box = box,
            .pixels = PixelsOf(box),
            .caption = Literal(wallpaper.caption),
            .font = kComicSansBold,
            .toolTip = wallpaper.caption,
            .picture = wallpaper.picture,
            .pictureSize = wallpaper.pictureSize,
            .keyboardOrder = firstKeyboardOrder++});
    }
    return buttons;
}

inline std::vector<ControlFact> Joined(std::vector<ControlFact> first, const std::vector<ControlFact> &then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Keyboard order, where nothing else decides it, follows the order the controls are listed in.
// clang-format off
inline const std::vector<WindowFact> kWindowFacts = {
    {
        .name = "frmSplash",
        .caption = SetAtLoad(),
        .client = {7380, 4245},
        .clientPixels = {492, 283},
        .border = ui::Border::FixedDialogNoTitleBar,
        .inTaskbar = false,
        .icon = "icons/window",
        .keyPreview = true,
        .role = ui::WindowRole::Dialog,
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
             .picture = "splash/logo", .spokenName = "Vellory logo: a cross above an open Bible"},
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
        .role = ui::WindowRole::Dialog,
        .controls = {
            {.name = "picIcon", .kind = Kind::PictureBox,
             .box = {240, 240, 540, 540}, .pixels = {16, 16, 36, 36},
             .picture = "icons/window", .spokenName = "Vellory icon: a cross above an open Bible"},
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
    // The option windows: a fixed single border, no minimise or maximise box, 10080 x 7335
    // twips, the shared icon, their own taskbar button; Cancel is the cancel button and no
    // button is the default. OK and Cancel are picture buttons without a picture.
    {
        .name = "frmDesktopShortcuts",
        .caption = Literal("Desktop Shortcuts"),
        .client = {10080, 7335},
        .clientPixels = {672, 489},
        .icon = "icons/window",
        .role = ui::WindowRole::Dialog,
        .controls = Joined({
            {.name = "frameDesktop", .kind = Kind::Frame,
             .box = {120, 120, 9735, 6135}, .pixels = {8, 8, 649, 409},
             .caption = Literal("Desktop - Click on picture button to add shortcut to your Desktop"), .font = kComicSans},
            {.name = "frameOKCancel", .kind = Kind::Frame,
             .box = {120, 6240, 9735, 975}, .pixels = {8, 416, 649, 65}},
            // In the window: OK at 7200,6480, Cancel at 8520,6480.
            {.name = "btnOK", .kind = Kind::PictureButton, .container = "frameOKCancel",
             .box = {7080, 240, 1215, 495}, .pixels = {472, 16, 81, 33},
             .caption = Literal(" OK"), .font = kComicSans, .toolTip = "OK", .keyboardOrder = 1},
            {.name = "btnCancel", .kind = Kind::PictureButton, .container = "frameOKCancel",
             .box = {8400, 240, 1215, 495}, .pixels = {560, 16, 81, 33},
             .caption = Literal("Cancel"), .font = kComicSans, .toolTip = "Cancel", .keyboardOrder = 0,
             .isCancel = true},
        }, SiteButtonFacts("frameDesktop", 240, 360, 2, " Billy Graham")),
    },
    {
        .name = "frmStartMenu",
        .caption = Literal("Start Menu"),
        .client = {10080, 7335},
        .clientPixels = {672, 489},
        .icon = "icons/window",
        .role = ui::WindowRole::Dialog,
        .controls = Joined({
            {.name = "lblStartMenu", .kind = Kind::Frame,
             .box = {120, 120, 9855, 6375}, .pixels = {8, 8, 657, 425},
             .caption = Literal("Start Menu - Click on Button Picture to Add Shortcut to the Start Menu"),
             .font = kComicSans},
            // Holds nothing: OK and Cancel stand on the window in front of it.
            {.name = "frameOKCancel", .kind = Kind::Frame,
             .box = {120, 6480, 9855, 855}, .pixels = {8, 432, 657, 57}},
            {.name = "btnOK", .kind = Kind::PictureButton,
             .box = {7320, 6720, 1215, 495}, .pixels = {488, 448, 81, 33},
             .caption = Literal("OK"), .font = kComicSans, .toolTip = "OK", .keyboardOrder = 1},
            {.name = "btnCancel", .kind = Kind::PictureButton,
             .box = {8640, 6720, 1215, 495}, .pixels = {576, 448, 81, 33},
             .caption = Literal("Cancel"), .font = kComicSans, .toolTip = "Cancel", .keyboardOrder = 0,
             .isCancel = true},
        }, SiteButtonFacts("lblStartMenu", 360, 480, 2)),
    },
    {
        .name = "frmFavoritesMenu",
        .caption = Literal("Favorites"),
        .client = {10080, 7335},
        .clientPixels = {672, 489},
        .icon = "icons/window",
        .role = ui::WindowRole::Dialog,
        .controls = Joined({
            {.name = "frameFavorites", .kind = Kind::Frame,
             .box = {120, 120, 9855, 6375}, .pixels = {8, 8, 657, 425},
             .caption = Literal("Favorites - Click on picture button to add shortcuts to your Favorites."),
             .font = kComicSans},
            {.name = "frameOKCancel", .kind = Kind::Frame,
             .box = {120, 6480, 9855, 855}, .pixels = {8, 432, 657, 57}},
            // In the window: OK at 7320,6720, Cancel at 8640,6720.
            {.name = "btnOK", .kind = Kind::PictureButton, .container = "frameOKCancel",
             .box = {7200, 240, 1215, 495}, .pixels = {480, 16, 81, 33},
             .caption = Literal(" OK"), .font = kMsSansSerif, .toolTip = "OK", .keyboardOrder = 0},
            {.name = "btnCancel", .kind = Kind::PictureButton, .container = "frameOKCancel",
             .box = {8520, 240, 1215, 495}, .pixels = {568, 16, 81, 33},
             .caption = Literal("Cancel"), .font = kMsSansSerif, .toolTip = "Cancel", .keyboardOrder = 1,
             .isCancel = true},
        }, SiteButtonFacts("frameFavorites", 360, 480, 2)),
    },
    // The Desktop Shortcuts grid with the other site windows' captions. The keyboard order
    // is ours: Cancel, OK, then the sites as in the other site windows.
    {
        .name = "frmHomePage",
        .caption = Literal("Home Page"),
        .client = {10080, 7335},
        .clientPixels = {672, 489},
        .icon = "icons/window",
        .role = ui::WindowRole::Dialog,
        .controls = Joined({
            {.name = "frameHomePage", .kind = Kind::Frame,
             .box = {120, 120, 9735, 6135}, .pixels = {8, 8, 649, 409},
             .caption = Literal("Home Page - Click on picture button to set your Home Page in I.E."), .font = kComicSans},
            {.name = "frameOKCancel", .kind = Kind::Frame,
             .box = {120, 6360, 9735, 855}, .pixels = {8, 424, 649, 57}},
            {.name = "btnOK", .kind = Kind::PictureButton, .container = "frameOKCancel",
             .box = {7080, 240, 1215, 495}, .pixels = {472, 16, 81, 33},
             .caption = Literal(" OK"), .font = kComicSans, .toolTip = "OK", .keyboardOrder = 1},
            {.name = "btnCancel", .kind = Kind::PictureButton, .container = "frameOKCancel",
             .box = {8400, 240, 1215, 495}, .pixels = {560, 16, 81, 33},
             .caption = Literal("Cancel"), .font = kComicSans, .toolTip = "Cancel", .keyboardOrder = 0,
             .isCancel = true},
        }, SiteButtonFacts("frameHomePage", 240, 360, 2)),
    },
    // The picture frame bears the window's own name. The keyboard order is ours: Cancel, OK,
    // then the pictures down the columns.
    {
        .name = "frmDesktopBackground",
        .caption = Literal("Desktop Background"),
        .client = {10080, 7335},
        .clientPixels = {672, 489},
        .icon = "icons/window",
        .role = ui::WindowRole::Dialog,
        .controls = Joined({
            {.name = "frmDesktopBackground", .kind = Kind::Frame,
             .box = {240, 120, 9615, 6015}, .pixels = {16, 8, 641, 401},
             .caption = Literal("Desktop Background - Click on button picture to change the background image of "
                                "your desktop."),
             .font = kComicSans},
            {.name = "frmOKCancel", .kind = Kind::Frame,
             .box = {240, 6240, 9615, 855}, .pixels = {16, 416, 641, 57}},
            {.name = "btnOK", .kind = Kind::PictureButton, .container = "frmOKCancel",
             .box = {6840, 240, 1215, 495}, .pixels = {456, 16, 81, 33},
             .caption = Literal(" OK"), .font = kComicSans, .toolTip = "OK", .keyboardOrder = 1},
            {.name = "btnCancel", .kind = Kind::PictureButton, .container = "frmOKCancel",
             .box = {8160, 240, 1215, 495}, .pixels = {544, 16, 81, 33},
             .caption = Literal("Cancel"), .font = kComicSans, .toolTip = "Cancel", .keyboardOrder = 0,
             .isCancel = true},
        }, WallpaperButtonFacts("frmDesktopBackground", 2)),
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

// What the Win32 renderer makes of the window tables, read back through the Windows API, against
// the same facts as the Qt renderer (support/WindowFacts.h): every window of the program is
// opened, and for each control of its facts its rectangle in the window's client area, its text,
// its font, the keyboard order, the default and cancel buttons, the client size and the main
// window's menus are checked.
//
// At 96 dpi (15 twips to the pixel) the pixels are those of the facts. At 144 dpi (10 twips to
// the pixel) they are written out below for the client sizes and a part of the controls; the
// resolution the run is for is its argument (tests/windows/at_dpi.sh sets Wine's). Other
// resolutions fail.
//
// Run under Wine on a display (tests/windows/with_display.sh), or on Windows at 100 % or 150 %.

#include "app/Windows.h"
#include "platform/DesktopPlatform.h"
#include "platform/WindowModel.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Pictures.h"
#include "platform/win32/Win32UserInterface.h"
#include "platform/win32/Win32Window.h"
#include "platform/windows/WindowsPlatform.h"
#include "support/WindowFacts.h"

#define WIN32_LEAN_AND_MEAN
#include "windows/Win32Checks.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace vellory;
using namespace vellory::test;

namespace {

HWND WindowHandle(std::string_view window)
{
    return static_cast<HWND>(win32::OpenWindowHandle(window));
}

HWND Control(std::string_view window, std::string_view control)
{
    return static_cast<HWND>(win32::ControlHandle(window, control));
}

std::string TextOf(HWND hwnd)
{
    wchar_t text[1024] = {};
    GetWindowTextW(hwnd, text, 1024);
    return Utf8(text);
}

std::string Named(const WindowFact &window, const ControlFact &control)
{
    return std::string(window.name) + "." + std::string(control.name);
}

// The control's rectangle in its top-level window's client area.
RECT ClientRect(HWND control)
{
    RECT rect {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetAncestor(control, GA_ROOT), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

std::string Shown(const PixelFact &box)
{
    return std::to_string(box.x) + "," + std::to_string(box.y) + " size " + std::to_string(box.width) + "x"
        + std::to_string(box.height);
}

// Frames are no parents on Win32: a control in a frame stands in the window's client area at
// its frames' corners plus its own place, all in the facts' pixels.
PixelFact ClientPixels(const WindowFact &window, const ControlFact &control)
{
    PixelFact box = control.pixels;
    std::string_view container = control.container;
    for (std::size_t depth = 0; !container.empty() && depth <= window.controls.size(); ++depth) {
        const ControlFact *frame = FindControlFact(window, container);
        if (!frame) {
            Fail(std::string(window.name) + ": the facts of the frame " + std::string(container), "none", "its facts");
            break;
        }
        box.x += frame->pixels.x;
        box.y += frame->pixels.y;
        container = frame->container;
    }
    return box;
}

// Where a control must stand at 144 dpi, 10 twips to the pixel, in its window's client area:
// round(twips / 10) for each number of it and of its frames, added up.
struct Pixels144 {
    const char *window;
    const char *control;
    PixelFact box;
};

// clang-format off
constexpr Pixels144 kPixels144[] = {
    {"Form1", "frameOptions",          {12, 12, 974, 566}},
    {"Form1", "Label",                 {36, 48, 926, 110}},
    {"Form1", "Frame1",                {36, 120, 450, 434}},
    {"Form1", "btnDesktopShortcuts",   {72, 300, 362, 86}},
    {"Form1", "btnStartMenu",          {72, 432, 362, 86}},
    {"Form1", "btnDesktopBackground",  {72, 180, 362, 86}},
    {"Form1", "frameBrowserOptions",   {516, 120, 443, 434}},
    {"Form1", "btnHomePage",           {552, 180, 362, 86}},
    {"Form1", "btnFavoritesMenu",      {552, 300, 362, 86}},
    {"Form1", "frameOKCancel",         {12, 588, 974, 86}},
    {"Form1", "btnOK",                 {720, 612, 122, 50}},
    {"Form1", "btnCancel",             {852, 612, 122, 50}},
    {"frmAbout", "picIcon",            {24, 24, 54, 54}},
    {"frmAbout", "lblTitle",           {105, 24, 389, 48}},
    {"frmAbout", "lblVersion",         {105, 78, 389, 23}},
    {"frmAbout", "lblDescription",     {105, 113, 389, 117}},
    {"frmAbout", "Line1_1",            {9, 245, 556, 2}},
    {"frmAbout", "Line1_0",            {11, 246, 555, 3}},
    {"frmAbout", "lblDisclaimer",      {26, 263, 387, 83}},
    {"frmAbout", "cmdOK",              {425, 263, 126, 35}},
    {"frmAbout", "cmdSysInfo",         {426, 308, 125, 35}},
    {"frmDesktopShortcuts", "frameDesktop",   {12, 12, 974, 614}},
    {"frmDesktopShortcuts", "frameOKCancel",  {12, 624, 974, 98}},
    {"frmDesktopShortcuts", "btnOK",          {720, 648, 122, 50}},
    {"frmDesktopShortcuts", "btnCancel",      {852, 648, 122, 50}},
    {"frmDesktopShortcuts", "EvangelistSite", {36, 48, 170, 65}},
    {"frmDesktopShortcuts", "TheBibleMaster", {780, 528, 170, 65}},
    {"frmDesktopBackground", "frmDesktopBackground", {24, 12, 962, 602}},
    {"frmDesktopBackground", "World",                {792, 516, 170, 65}},
};

// The client areas at 144 dpi.
constexpr struct {
    const char *window;
    int width, height;
} kClients144[] = {
    {"frmSplash", 738, 425},            {"Form1", 993, 689},
    {"frmAbout", 573, 356},             {"frmDesktopShortcuts", 1008, 734},
    {"frmStartMenu", 1008, 734},        {"frmFavoritesMenu", 1008, 734},
    {"frmHomePage", 1008, 734},         {"frmDesktopBackground", 1008, 734},
};

// LOGFONT heights, minus the em in pixels, of the tables' point sizes: round(points * dpi / 72).
constexpr struct {
    double points;
    int at96, at144;
} kFontHeights[] = {
    {8.25, -11, -17}, {12, -16, -24}, {15.75, -21, -32}, {18, -24, -36},
};
// clang-format on

// Pixels at 10 twips to the pixel, to the nearest.
constexpr int PixelsAt144(int twips)
{
    return (twips + 5) / 10;
}

// Where a control stands at 144 dpi in its window's client area, worked out from the facts'
// twips: each number of it and of its frames to the nearest pixel, added up. The rows written
// out above are that sum done by hand, and CheckDerivation holds the two together.
std::optional<PixelFact> DerivedPixels144(const WindowFact &window, const ControlFact &control)
{
    if (control.kind == ui::ControlKind::Line)
        return std::nullopt;
    PixelFact box {PixelsAt144(control.box.left), PixelsAt144(control.box.top), PixelsAt144(control.box.width),
        PixelsAt144(control.box.height)};
    std::string_view container = control.container;
    for (std::size_t depth = 0; !container.empty() && depth <= window.controls.size(); ++depth) {
        const ControlFact *frame = FindControlFact(window, container);
        if (!frame)
            return std::nullopt;
        box.x += PixelsAt144(frame->box.left);
        box.y += PixelsAt144(frame->box.top);
        container = frame->container;
    }
    return box;
}

bool SamePixels(const PixelFact &a, const PixelFact &b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The rectangle a control must have at this resolution; nullopt where none is known (a line at
// 144 dpi that is not written out).
std::optional<PixelFact> ExpectedPixels(const WindowFact &window, const ControlFact &control, int dpi)
{
    if (dpi == 96)
        return ClientPixels(window, control);
    for (const Pixels144 &row : kPixels144)
        if (window.name == row.window && control.name == row.control)
            return row.box;
    return DerivedPixels144(window, control);
}

std::optional<SizeFact> ExpectedClient(const WindowFact &window, int dpi)
{
    if (dpi == 96)
        return window.clientPixels;
    for (const auto &row : kClients144)
        if (window.name == row.window)
            return SizeFact {row.width, row.height};
    return std::nullopt;
}

void CheckRectangle(const WindowFact &window, const ControlFact &control, HWND hwnd, int dpi)
{
    const std::optional<PixelFact> expected = ExpectedPixels(window, control, dpi);
    if (!expected)
        return;
    const RECT rect = ClientRect(hwnd);
    const PixelFact actual {int(rect.left), int(rect.top), int(rect.right - rect.left), int(rect.bottom - rect.top)};
    bool same = false;
    if (!control.sizeToText)
        same = actual.x == expected->x && actual.y == expected->y && actual.width == expected->width
            && actual.height == expected->height;
    else if (control.alignment == ui::Alignment::Right)
        // Sized to its text, it keeps its top and right edge.
        same = actual.x + actual.width == expected->x + expected->width && actual.y == expected->y;
    else
        same = actual.x == expected->x && actual.y == expected->y;
    if (!same)
        Fail(Named(window, control) + "'s place"
                + (control.sizeToText ? " (sized to its text: only its fixed corner counts)" : ""),
            Shown(actual), Shown(*expected));
}

// The family asked for where it is installed, or the free look-alike that stands in for it
// (Comic Neue with room around its full stop, under a name of its own, for the comic face).
std::string ShownFace(std::string_view family)
{
    if (win32::Installed(Wide(family)))
        return std::string(family);
    return family == "Comic Sans MS" ? "Vellory Comic" : "Liberation Sans";
}

void CheckFont(const WindowFact &window, const ControlFact &control, HWND hwnd, int dpi)
{
    if (!control.font)
        return;
    const FontFact &font = *control.font;
    HFONT handle = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    LOGFONTW logFont {};
    if (!handle || !GetObjectW(handle, sizeof logFont, &logFont)) {
        Fail(Named(window, control) + "'s font", "none", "a font");
        return;
    }
    std::optional<int> height;
    for (const auto &row : kFontHeights)
        if (row.points == font.points)
            height = dpi == 96 ? row.at96 : row.at144;
    if (!height) {
        Fail(Named(window, control) + ": the height written out for " + std::to_string(font.points) + " points", "none",
            "a row of kFontHeights");
        return;
    }
    const std::string face = Utf8(logFont.lfFaceName);
    const std::string expectedFace = ShownFace(font.family);
    const int weight = font.bold ? FW_BOLD : FW_NORMAL;
    if (face != expectedFace || logFont.lfHeight != *height || logFont.lfWeight != weight)
        Fail(Named(window, control) + "'s font",
            face + " " + std::to_string(logFont.lfHeight) + " weight " + std::to_string(logFont.lfWeight),
            expectedFace + " " + std::to_string(*height) + " weight " + std::to_string(weight));
}

// The texts that Load puts in, where the facts say only that it does.
struct LoadText {
    const char *window;
    const char *control;
    const char *text;
};

constexpr LoadText kLoadTexts[] = {
    {"frmSplash", "lblProductName", "Vellory Christian Edition"},
    {"frmSplash", "lblVersion", "Version 1.0.0"},
    {"frmAbout", "lblTitle", "Vellory Christian Edition"},
    {"frmAbout", "lblVersion", "Version 1.0.0"},
};

void CheckText(const WindowFact &window, const ControlFact &control, HWND hwnd)
{
    std::string expected;
    if (control.caption.source == TextSource::Literal) {
        expected = std::string(control.caption.text);
    } else if (control.caption.source == TextSource::SetAtLoad) {
        const auto loaded = std::find_if(std::begin(kLoadTexts), std::end(kLoadTexts),
            [&](const LoadText &text) { return window.name == text.window && control.name == text.control; });
        if (loaded == std::end(kLoadTexts)) {
            Fail(
                Named(window, control) + ": the text written out for what Load puts in", "none", "a row of kLoadTexts");
            return;
        }
        expected = loaded->text;
    }
    // A picture's text, which it does not draw, is what MSAA names it.
    if (!control.spokenName.empty())
        expected = std::string(control.spokenName);
    const std::string actual = TextOf(hwnd);
    if (actual != expected)
        Fail(Named(window, control) + "'s text", Show(actual), Show(expected));
}

std::string Joined(const std::vector<std::string> &names)
{
    std::string joined;
    for (const std::string &name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

std::string NameOf(const WindowFact &window, HWND hwnd)
{
    for (const ControlFact &control : window.controls)
        if (Control(window.name, control.name) == hwnd)
            return std::string(control.name);
    return "?";
}

// Tab visits the focusable controls by their keyboard order, from the first, and comes back.
void CheckKeyboardOrder(const WindowFact &window)
{
    std::vector<const ControlFact *> focusable;
    for (const ControlFact &control : window.controls)
        if (control.keyboardOrder >= 0)
            focusable.push_back(&control);
    std::sort(focusable.begin(), focusable.end(),
        [](const ControlFact *a, const ControlFact *b) { return a->keyboardOrder < b->keyboardOrder; });
    std::vector<std::string> expected;
    for (const ControlFact *control : focusable)
        expected.push_back(std::string(control->name));

    HWND dialog = WindowHandle(window.name);
    std::vector<std::string> actual;
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    for (HWND at = first; at && actual.size() <= window.controls.size();) {
        actual.push_back(NameOf(window, at));
        at = GetNextDlgTabItem(dialog, at, FALSE);
        if (at == first)
            break;
    }
    if (actual != expected)
        Fail(std::string(window.name) + "'s keyboard order", Joined(actual), Joined(expected));
}

bool IsButton(const ControlFact &control)
{
    return control.kind == ui::ControlKind::CommandButton || control.kind == ui::ControlKind::PictureButton;
}

// The default button is the dialog's default; no other is. The dialog manager lends the default
// style to a button while it has the focus, so the style is the default button's only while no
// button has the focus.
void CheckDefault(const WindowFact &window)
{
    const LRESULT defId = SendMessageW(WindowHandle(window.name), DM_GETDEFID, 0, 0);
    const int defaultId = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : -1;
    HWND focus = GetFocus();
    bool buttonFocused = false;
    for (const ControlFact &control : window.controls)
        buttonFocused = buttonFocused || (IsButton(control) && Control(window.name, control.name) == focus);
    for (const ControlFact &control : window.controls) {
        HWND hwnd = Control(window.name, control.name);
        if (!hwnd || !IsButton(control))
            continue;
        const bool dialogDefault = GetDlgCtrlID(hwnd) == defaultId;
        if (dialogDefault != control.isDefault)
            Fail(Named(window, control) + ": the dialog's default", dialogDefault ? "is" : "is not",
                control.isDefault ? "is" : "is not");
        const bool defStyle = (GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        const bool expectedStyle = buttonFocused ? hwnd == focus : control.isDefault;
        if (defStyle != expectedStyle)
            Fail(Named(window, control) + ": the default style" + (buttonFocused ? " (a button has the focus)" : ""),
                defStyle ? "has" : "has not", expectedStyle ? "has" : "has not");
    }
}

void CheckClientSize(const WindowFact &window, int dpi)
{
    const std::optional<SizeFact> expected = ExpectedClient(window, dpi);
    if (!expected) {
        Fail(std::string(window.name) + ": the client size written out for " + std::to_string(dpi) + " dpi", "none",
            "a row of kClients144");
        return;
    }
    RECT client {};
    GetClientRect(WindowHandle(window.name), &client);
    if (client.right != expected->width || client.bottom != expected->height)
        Fail(std::string(window.name) + "'s client area",
            std::to_string(client.right) + "x" + std::to_string(client.bottom),
            std::to_string(expected->width) + "x" + std::to_string(expected->height));
}

std::string MenuText(HMENU menu, int position)
{
    wchar_t text[256] = {};
    GetMenuStringW(menu, UINT(position), text, 256, MF_BYPOSITION);
    return Utf8(text);
}

// The menu bar's titles and each menu's items, in order, each with its shortcut after a tab.
void CheckMenus(const WindowFact &window)
{
    HMENU bar = GetMenu(WindowHandle(window.name));
    if (window.menus.empty()) {
        if (bar)
            Fail(std::string(window.name) + "'s menu bar", "a menu bar", "none");
        return;
    }
    if (!bar) {
        Fail(std::string(window.name) + "'s menu bar", "none", "a menu bar");
        return;
    }
    std::vector<std::string> titles;
    std::vector<std::string> expectedTitles;
    for (int i = 0; i < GetMenuItemCount(bar); ++i)
        titles.push_back(MenuText(bar, i));
    for (const MenuFact &menu : window.menus)
        expectedTitles.push_back(std::string(menu.caption));
    if (titles != expectedTitles)
        Fail(std::string(window.name) + "'s menus", Joined(titles), Joined(expectedTitles));

    for (std::size_t m = 0; m < window.menus.size() && m < titles.size(); ++m) {
        HMENU popup = GetSubMenu(bar, int(m));
        std::vector<std::string> items;
        for (int i = 0; popup && i < GetMenuItemCount(popup); ++i)
            items.push_back(MenuText(popup, i));
        std::vector<std::string> expectedItems;
        for (const MenuItemFact &item : window.menuItems) {
            if (item.menu != window.menus[m].name)
                continue;
            std::string text(item.caption);
            if (item.ctrlLetter)
                text += std::string("\tCtrl+") + item.ctrlLetter;
            else if (item.ctrlFunctionKey)
                text += "\tCtrl+F" + std::to_string(item.ctrlFunctionKey);
            expectedItems.push_back(text);
        }
        if (items != expectedItems)
            Fail(std::string(window.name) + "'s menu " + std::string(window.menus[m].name), "[" + Joined(items) + "]",
                "[" + Joined(expectedItems) + "]");
    }
}

// Each window of the program has facts, and each fact a window; each control of a window has
// facts (a fact without a control is missing when the window is checked).
void CheckSameWindows()
{
    for (const ui::WindowDefinition *definition : ui::WindowDefinitions()) {
        const WindowFact *window = FindWindowFact(definition->form.name);
        if (!window) {
            Fail(std::string(definition->form.name) + "'s facts", "none", "its facts");
            continue;
        }
        for (const ui::Control &control : definition->form.controls)
            if (!FindControlFact(*window, control.name))
                Fail(std::string(window->name) + "." + control.name + "'s facts", "none", "its facts");
    }
    for (const WindowFact &window : kWindowFacts)
        if (!ui::FindWindowDefinition(window.name))
            Fail(std::string(window.name) + ", which has facts", "no such window in the program", "a window");
}

// Every rectangle written out by hand is the one the facts' twips give, so that the controls
// left to the derivation are held to the same sums.
void CheckDerivation()
{
    for (const Pixels144 &row : kPixels144) {
        const WindowFact *window = FindWindowFact(row.window);
        const ControlFact *control = window ? FindControlFact(*window, row.control) : nullptr;
        if (!control) {
            Fail(std::string(row.window) + "." + row.control + ", written out at 144 dpi: its facts", "none",
                "its facts");
            continue;
        }
        const std::optional<PixelFact> derived = DerivedPixels144(*window, *control);
        if (control->kind != ui::ControlKind::Line && (!derived || !SamePixels(*derived, row.box)))
            Fail(Named(*window, *control) + " at 144 dpi as written out, against what its twips give", Shown(row.box),
                derived ? Shown(*derived) : "nothing");
    }
}

// The client area, and each control's place, text and font, as they must be at this resolution.
void CheckLayout(const WindowFact &window, int dpi, bool clientSize = true)
{
    if (clientSize)
        CheckClientSize(window, dpi);
    for (const ControlFact &control : window.controls) {
        HWND hwnd = Control(window.name, control.name);
        if (!hwnd) {
            Fail(Named(window, control), "missing", "a window");
            continue;
        }
        CheckRectangle(window, control, hwnd, dpi);
        CheckText(window, control, hwnd);
        CheckFont(window, control, hwnd, dpi);
    }
}

// The share of 2 x 2 blocks of a picture that hold more than one colour. A picture blown up to
// twice its pixels has none.
double MixedBlocks(const win32::Picture &picture)
{
    DIBSECTION section {};
    if (!GetObjectW(static_cast<HBITMAP>(picture.bitmap), sizeof(section), &section) || !section.dsBm.bmBits)
        return 0;
    const auto *bits = static_cast<const DWORD *>(section.dsBm.bmBits);
    int mixed = 0, blocks = 0;
    for (int y = 0; y + 1 < picture.height; y += 2)
        for (int x = 0; x + 1 < picture.width; x += 2) {
            const DWORD corner = bits[y * picture.width + x];
            ++blocks;
            if (bits[y * picture.width + x + 1] != corner || bits[(y + 1) * picture.width + x] != corner
                || bits[(y + 1) * picture.width + x + 1] != corner)
                ++mixed;
        }
    return blocks ? double(mixed) / blocks : 0;
}

// Every picture of the window is there at the size the window draws it at this dpi; at twice
// its pixels it is its drawing made at that size, which a screen above 96 dpi gets (averaged
// down where it needs fewer pixels), not its single drawing blown up.
void CheckPictures(const WindowFact &window, int dpi)
{
    for (const ControlFact &control : window.controls) {
        if (control.picture.empty())
            continue;
        const std::string name(control.picture);
        const win32::Picture *single = win32::FindPicture(name.c_str());
        if (!single) {
            Fail(Named(window, control) + "'s picture " + name, "missing", "a picture");
            continue;
        }
        const int width = MulDiv(single->width, dpi, 96), height = MulDiv(single->height, dpi, 96);
        const win32::Picture *shown = win32::FindPicture(name.c_str(), width, height);
        if (!shown || shown->width != width || shown->height != height)
            Fail(Named(window, control) + ": " + name + " at the size the window draws it",
                shown ? std::to_string(shown->width) + " x " + std::to_string(shown->height) : "missing",
                std::to_string(width) + " x " + std::to_string(height));
        const win32::Picture *doubled = win32::FindPicture(name.c_str(), single->width * 2, single->height * 2);
        if (!doubled || MixedBlocks(*doubled) < 0.2)
            Fail(Named(window, control) + ": " + name + " at twice its pixels, 2 x 2 blocks of more than one colour",
                doubled ? std::to_string(MixedBlocks(*doubled)) : "no picture",
                "at least 0.2: its own drawing, not the single one blown up");
    }
}

// The pixels of a picture the renderer keeps (blue, green, red, alpha premultiplied; top row first).
std::vector<DWORD> PixelsOf(const win32::Picture &picture)
{
    DIBSECTION section {};
    if (!GetObjectW(static_cast<HBITMAP>(picture.bitmap), sizeof(section), &section) || !section.dsBm.bmBits)
        return {};
    const auto *bits = static_cast<const DWORD *>(section.dsBm.bmBits);
    return std::vector<DWORD>(bits, bits + picture.width * picture.height);
}

// A picture asked for at the size of one of its drawings is that drawing, pixel for pixel,
// whatever the resolution: at 144 dpi a banner is its drawing at 1.5 times the pixels, not the
// one at twice the pixels averaged down. Sizes are round(scale x the picture's own size).
void CheckDrawingsBySize()
{
    // clang-format off
    constexpr struct {
        const char *picture;
        int width, height;
        const char *drawing;  // the resource it must be
    } kCases[] = {
        {"sites/Crosswalk",      113,  29, "sites/Crosswalk"},
        {"sites/Crosswalk",      170,  44, "sites/Crosswalk_1_5x"},
        {"sites/Crosswalk",      226,  58, "sites/Crosswalk_2x"},
        {"sites/BibleGateway",   170,  48, "sites/BibleGateway_1_5x"},
        {"sites/SermonSearch",   141,  68, "sites/SermonSearch_1_5x"},
        {"backgrounds/GotJesus", 150, 113, "backgrounds/GotJesus_1_5x"},
        {"backgrounds/GotJesus", 200, 150, "backgrounds/GotJesus_2x"},
    };
    // clang-format on
    for (const auto &c : kCases) {
        const std::string what = std::string(c.picture) + " at " + std::to_string(c.width) + " x "
            + std::to_string(c.height) + " from " + c.drawing;
        HRSRC resource = FindResourceW(nullptr, Wide(c.drawing).c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
        if (!resource) {
            Fail(what + ": the resource " + c.drawing, "missing", "in the program");
            continue;
        }
        const win32::Picture expected
            = win32::DecodePicture(LockResource(LoadResource(nullptr, resource)), SizeofResource(nullptr, resource));
        const win32::Picture *shown = win32::FindPicture(c.picture, c.width, c.height);
        if (expected.width != c.width || expected.height != c.height)
            Fail(what + ": the drawing's size",
                std::to_string(expected.width) + " x " + std::to_string(expected.height),
                std::to_string(c.width) + " x " + std::to_string(c.height));
        else if (!shown || PixelsOf(*shown) != PixelsOf(expected))
            Fail(what + ": the picture shown", shown ? "other pixels" : "missing", "that drawing, pixel for pixel");
        if (expected.bitmap)
            DeleteObject(static_cast<HBITMAP>(expected.bitmap));
    }
}

// The window icon is made from the drawing for the screen's resolution, never scaled: the
// picture's own at 96 dpi, the one at 1.5 times its pixels at 144.
void CheckIconSize(const WindowFact &window, HWND dialog, int dpi)
{
    constexpr struct {
        const char *picture;
        int at96, at144;
    } kIcons[] = {{"icons/window", 32, 48}, {"icons/main", 64, 96}};
    const auto row = std::find_if(
        std::begin(kIcons), std::end(kIcons), [&](const auto &icon) { return window.icon == icon.picture; });
    HICON icon = reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0));
    ICONINFO info {};
    if (window.icon.empty() || !icon || !GetIconInfo(icon, &info))
        return;
    BITMAP colour {};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    const int expected = row == std::end(kIcons) ? 0 : dpi == 96 ? row->at96 : row->at144;
    if (colour.bmWidth != expected || colour.bmHeight != expected)
        Fail(std::string(window.name) + "'s icon",
            std::to_string(colour.bmWidth) + " x " + std::to_string(colour.bmHeight),
            std::to_string(expected) + " x " + std::to_string(expected));
}

// Windows gives a taskbar button to a window with WS_EX_APPWINDOW, or to one that is neither
// owned nor a tool window. Where anything shows the icon (a caption, a taskbar button), it is set.
void CheckTaskbarAndIcon(const WindowFact &window, HWND dialog)
{
    const LONG_PTR extended = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
    const bool owned = GetWindow(dialog, GW_OWNER) != nullptr;
    const bool inTaskbar = (extended & WS_EX_APPWINDOW) || (!owned && !(extended & WS_EX_TOOLWINDOW));
    if (inTaskbar != window.inTaskbar)
        Fail(std::string(window.name) + "'s taskbar button", inTaskbar ? "one" : "none",
            window.inTaskbar ? "one" : "none");
    const bool captioned = (GetWindowLongPtrW(dialog, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
    if ((captioned || inTaskbar) && !SendMessageW(dialog, WM_GETICON, ICON_BIG, 0))
        Fail(std::string(window.name) + "'s icon, which its caption or taskbar button shows", "none", "an icon");
}

// The window styles each border gives: those it must have and those it must not. A window
// without title bar keeps the dialog's frame, drawn around its client area on every side.
void CheckBorder(const WindowFact &window, HWND dialog)
{
    // clang-format off
    constexpr struct {
        ui::Border border;
        LONG_PTR with, without, extendedWith;
    } kBorders[] = {
        {ui::Border::FixedDialogNoTitleBar, WS_POPUP | WS_DLGFRAME,
            WS_BORDER | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_DLGMODALFRAME},
        {ui::Border::FixedDialog, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
            WS_EX_DLGMODALFRAME},
        {ui::Border::FixedSingle, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MAXIMIZEBOX, 0},
        {ui::Border::Sizable, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_MAXIMIZEBOX, 0},
    };
    // clang-format on
    const auto row = std::find_if(
        std::begin(kBorders), std::end(kBorders), [&](const auto &kind) { return kind.border == window.border; });
    if (row == std::end(kBorders)) {
        Fail(std::string(window.name) + ": the styles written out for its border", "none", "a row of kBorders");
        return;
    }
    const LONG_PTR style = GetWindowLongPtrW(dialog, GWL_STYLE);
    const LONG_PTR extended = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
    char shown[80];
    std::snprintf(shown, sizeof shown, "style %#llx, extended %#llx", static_cast<unsigned long long>(style),
        static_cast<unsigned long long>(extended));
    char wanted[120];
    std::snprintf(wanted, sizeof wanted, "style with %#llx and without %#llx, extended with %#llx",
        static_cast<unsigned long long>(row->with), static_cast<unsigned long long>(row->without),
        static_cast<unsigned long long>(row->extendedWith));
    if ((style & row->with) != row->with || (style & row->without)
        || (extended & row->extendedWith) != row->extendedWith)
        Fail(std::string(window.name) + "'s styles for its border", shown, wanted);
    if (window.border != ui::Border::FixedDialogNoTitleBar)
        return;
    RECT outer {};
    GetWindowRect(dialog, &outer);
    RECT client {};
    GetClientRect(dialog, &client);
    MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT *>(&client), 2);
    if (client.left - outer.left < 1 || client.top - outer.top < 1 || outer.right - client.right < 1
        || outer.bottom - client.bottom < 1 || client.top - outer.top != client.left - outer.left)
        Fail(std::string(window.name) + "'s frame around the client area",
            "left " + std::to_string(client.left - outer.left) + ", top " + std::to_string(client.top - outer.top)
                + ", right " + std::to_string(outer.right - client.right) + ", bottom "
                + std::to_string(outer.bottom - client.bottom) + " (" + shown + ")",
            "at least 1 on every side, as wide at the top as at the left");
}

// The tooltip control that the window owns, or nullptr.
HWND ToolTipsOf(HWND dialog)
{
    struct Search {
        HWND dialog;
        HWND found;
    } search {dialog, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto *search = reinterpret_cast<Search *>(data);
            wchar_t name[64] = {};
            GetClassNameW(hwnd, name, 64);
            if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || GetWindow(hwnd, GW_OWNER) != search->dialog)
                return TRUE;
            search->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Each control with a tooltip has its own text in the window's tooltip control, read back from
// the control; no other control has one.
void CheckToolTips(const WindowFact &window, HWND dialog)
{
    const auto tipped = std::count_if(
        window.controls.begin(), window.controls.end(), [](const ControlFact &c) { return !c.toolTip.empty(); });
    HWND tips = ToolTipsOf(dialog);
    const LRESULT tools = tips ? SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0) : 0;
    if (tools != tipped)
        Fail(std::string(window.name) + "'s tooltips", std::to_string(tools), std::to_string(tipped));
    if (!tips)
        return;
    for (const ControlFact &control : window.controls) {
        if (control.toolTip.empty())
            continue;
        wchar_t text[256] = {};
        TTTOOLINFOW tool {};
        tool.cbSize = sizeof(tool);
        tool.hwnd = dialog;
        tool.uId = reinterpret_cast<UINT_PTR>(Control(window.name, control.name));
        tool.lpszText = text;
        SendMessageW(tips, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        if (Utf8(text) != control.toolTip)
            Fail(Named(window, control) + "'s tooltip", Show(Utf8(text)), Show(control.toolTip));
    }
}

void CheckWindow(const WindowFact &window, int dpi)
{
    win32::ShowProgramWindow(window.name);
    Pump();
    HWND dialog = WindowHandle(window.name);
    if (!dialog) {
        Fail(std::string(window.name), "did not open", "open");
        return;
    }
    const UINT windowDpi = GetDpiForWindow(dialog);
    if (int(windowDpi) != dpi)
        Fail(std::string(window.name) + "'s resolution", std::to_string(windowDpi) + " dpi",
            "the screen's, " + std::to_string(dpi) + " dpi");
    CheckTaskbarAndIcon(window, dialog);
    CheckBorder(window, dialog);
    CheckToolTips(window, dialog);
    CheckIconSize(window, dialog, dpi);
    CheckLayout(window, dpi);
    CheckPictures(window, dpi);
    CheckKeyboardOrder(window);
    CheckDefault(window);
    CheckMenus(window);
}

// A window dragged to a screen of another resolution gets WM_DPICHANGED with the new one and
// is laid out again from its tables, fonts included; dragged back, it is as it was. Wine never
// sends the message itself, so the test sends what Windows would: the new resolution and a
// suggested rectangle, whose corner the window takes. The client area at the other resolution
// goes unchecked: Windows draws the frame for the new resolution, Wine keeps the screen's, so
// under Wine the frame the window allows for is not the one drawn around it.
void CheckDpiChange(const WindowFact &window, int dpi)
{
    HWND dialog = WindowHandle(window.name);
    if (!dialog)
        return;
    const int other = dpi == 96 ? 144 : 96;
    for (const int to : {other, dpi}) {
        RECT suggested {};
        GetWindowRect(dialog, &suggested);
        OffsetRect(&suggested, 8, 8);
        SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
        Pump();
        RECT placed {};
        GetWindowRect(dialog, &placed);
        if (placed.left != suggested.left || placed.top != suggested.top)
            Fail(std::string(window.name) + "'s corner after a change to " + std::to_string(to) + " dpi",
                std::to_string(placed.left) + "," + std::to_string(placed.top),
                "the suggested " + std::to_string(suggested.left) + "," + std::to_string(suggested.top));
        CheckLayout(window, to, to == dpi);
    }
}

// Enter (IDOK) clicks the default button and Esc (IDCANCEL) the cancel button, the renderer's
// own way of giving them; every default and cancel button of the program closes its window.
// So Enter closes a window with a default button and leaves the others open, and Esc closes
// every window with a cancel button.
void CheckEnterAndEsc(const WindowFact &window)
{
    HWND dialog = WindowHandle(window.name);
    if (!dialog)
        return;
    const bool hasDefault
        = std::any_of(window.controls.begin(), window.controls.end(), [](const auto &c) { return c.isDefault; });
    const bool hasCancel
        = std::any_of(window.controls.begin(), window.controls.end(), [](const auto &c) { return c.isCancel; });
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    Pump();
    if (hasDefault == bool(WindowHandle(window.name))) {
        Fail(std::string(window.name) + " on Enter", hasDefault ? "stayed open" : "closed",
            hasDefault ? "closed by its default button" : "open: it has no default button");
        return;
    }
    if (hasDefault) {
        win32::ShowProgramWindow(window.name);
        Pump();
        dialog = WindowHandle(window.name);
    }
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    Pump();
    if (hasCancel == bool(WindowHandle(window.name)))
        Fail(std::string(window.name) + " on Esc", hasCancel ? "stayed open" : "closed",
            hasCancel ? "closed by its cancel button" : "open: it has no cancel button");
}

// The button as it paints itself, in a 32-bit picture of its size (blue, green, red, unused;
// top row first).
std::vector<DWORD> Painted(HWND button, int width, int height)
{
    BITMAPINFO info {};
    info.bmiHeader = {sizeof(info.bmiHeader), width, -height, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    std::vector<DWORD> pixels(static_cast<const DWORD *>(bits), static_cast<const DWORD *>(bits) + width * height);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    for (DWORD &pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

// A picture as wide as its button leaves the bevel and the focus rectangle whole. The focused
// button's picture is made one solid colour for the check: none of the outer five rings of
// pixels (the default frame, the two of the edge, the gap and the dotted focus rectangle, four
// pixels in, at any resolution) may hold that colour, and the picture must reach the pixel just
// inside the focus rectangle.
void CheckPictureInsideBevel(int dpi)
{
    constexpr DWORD kSolid = 0xFF00FF;  // magenta, in no bevel or focus rectangle
    const char *window = "frmDesktopShortcuts";
    const char *name = "sites/Crosswalk";
    win32::ShowProgramWindow(window);
    Pump();
    HWND button = Control(window, "Crosswalk");
    const win32::Picture *single = win32::FindPicture(name);
    RECT client {};
    if (!button || !single || !GetClientRect(button, &client)) {
        Fail(std::string(window) + ".Crosswalk and its picture", "missing", "a button with a picture");
        return;
    }
    const int width = client.right, height = client.bottom;
    if (width != MulDiv(1700, dpi, 1440) || MulDiv(single->width, dpi, 96) < width) {
        Fail(std::string(name) + "'s width at " + std::to_string(dpi) + " dpi, against its button's",
            std::to_string(MulDiv(single->width, dpi, 96)) + ", button " + std::to_string(width),
            "at least the button's, " + std::to_string(MulDiv(1700, dpi, 1440)));
        return;
    }
    // What the renderer draws at this resolution, made solid for the check and given back after.
    const win32::Picture *drawn
        = win32::FindPicture(name, MulDiv(single->width, dpi, 96), MulDiv(single->height, dpi, 96));
    DIBSECTION section {};
    if (!drawn || !GetObjectW(static_cast<HBITMAP>(drawn->bitmap), sizeof(section), &section) || !section.dsBm.bmBits) {
        Fail(std::string(name) + " drawn at " + std::to_string(dpi) + " dpi", "missing", "a picture with its pixels");
        return;
    }
    auto *bits = static_cast<DWORD *>(section.dsBm.bmBits);
    const std::vector<DWORD> kept(bits, bits + drawn->width * drawn->height);
    std::fill(bits, bits + drawn->width * drawn->height, 0xFF000000 | kSolid);

    SendMessageW(WindowHandle(window), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
    Pump();
    if (GetFocus() != button)
        Fail(std::string(window) + ".Crosswalk's focus", "elsewhere", "on the button");
    const std::vector<DWORD> pixels = Painted(button, width, height);
    std::copy(kept.begin(), kept.end(), bits);

    int covered = 0;
    std::string first;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int inset = std::min({x, y, width - 1 - x, height - 1 - y});
            if (inset <= 4 && pixels[std::size_t(y * width + x)] == kSolid && !covered++)
                first = std::to_string(x) + "," + std::to_string(y);
        }
    if (covered)
        Fail(std::string(window) + ".Crosswalk at " + std::to_string(dpi)
                + " dpi: pixels of the bevel and focus rectangle that the picture covers",
            std::to_string(covered) + ", the first at " + first, "0");
    // The picture is centred on the button's middle column, and reaches five pixels in at either side.
    const auto solidAt = [&](int x, int y) { return pixels[std::size_t(y * width + x)] == kSolid; };
    int row = -1;
    for (int y = 5; y < height - 5 && row < 0; ++y)
        if (solidAt(width / 2, y))
            row = y;
    if (row < 0 || !solidAt(5, row) || !solidAt(width - 6, row))
        Fail(std::string(window) + ".Crosswalk at " + std::to_string(dpi) + " dpi: the picture's reach",
            row < 0 ? "not on the middle column" : "short of the focus rectangle",
            "five pixels in from either side, up to the focus rectangle");
    SendMessageW(WindowHandle(window), WM_CLOSE, 0, 0);
    Pump();
}

// About 200 ms of messages, each taken as the program's message loop takes it: typed characters
// through the key preview, shortcut keys, the dialog manager's keys.
void PumpAsProgram()
{
    for (int round = 0; round < 20; ++round) {
        win32::HandlePendingMessages();
        Sleep(10);
    }
}

// A key as the keyboard sends it, with Shift or Ctrl held. The arrows of their own block are
// extended keys, those of the numeric keypad (with Num Lock off) are not.
struct Keystroke {
    const char *name;
    WORD key;
    bool extended = false;
    bool shift = false;
    bool control = false;
};

INPUT KeyInput(WORD key, bool extended, bool up)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

void Press(const Keystroke &stroke)
{
    std::vector<INPUT> inputs;
    if (stroke.control)
        inputs.push_back(KeyInput(VK_CONTROL, false, false));
    if (stroke.shift)
        inputs.push_back(KeyInput(VK_SHIFT, false, false));
    inputs.push_back(KeyInput(stroke.key, stroke.extended, false));
    inputs.push_back(KeyInput(stroke.key, stroke.extended, true));
    if (stroke.shift)
        inputs.push_back(KeyInput(VK_SHIFT, false, true));
    if (stroke.control)
        inputs.push_back(KeyInput(VK_CONTROL, false, true));
    if (SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
        Fail(std::string("sending ") + stroke.name, "refused", "sent");
    PumpAsProgram();
}

void CloseProgramWindow(const char *name)
{
    if (HWND window = WindowHandle(name)) {
        SendMessageW(window, WM_CLOSE, 0, 0);
        PumpAsProgram();
    }
}

// The names of the program's open windows, in the order of its tables.
std::string OpenWindowNames()
{
    std::string names;
    for (const ui::WindowDefinition *definition : ui::WindowDefinitions())
        if (WindowHandle(definition->form.name))
            names += (names.empty() ? "" : " ") + std::string(definition->form.name);
    return names;
}

// The splash alone, just shown, with the keyboard and the focus on OK.
bool SplashWithFocusOnOK()
{
    for (const ui::WindowDefinition *definition : ui::WindowDefinitions())
        CloseProgramWindow(definition->form.name);
    win32::ShowProgramWindow("frmSplash");
    PumpAsProgram();
    HWND splash = WindowHandle("frmSplash");
    if (!splash || GetForegroundWindow() != splash || GetFocus() != Control("frmSplash", "btnOK")) {
        Fail("the splash", "not in front with the focus on OK", "in front, with the keyboard and the focus on OK");
        return false;
    }
    return true;
}

// Keys that type no character do nothing on the splash: it stays open with the focus on OK,
// where Enter then presses OK. Pressing OK from the keyboard (Space, Enter, Esc) opens Form1
// and closes the splash.
void CheckSplashKeys()
{
    // clang-format off
    const Keystroke kNothing[] = {
        {"Left", VK_LEFT, true},          {"Right", VK_RIGHT, true},
        {"Up", VK_UP, true},              {"Down", VK_DOWN, true},
        {"keypad Left", VK_LEFT},         {"keypad Right", VK_RIGHT},
        {"keypad Up", VK_UP},             {"keypad Down", VK_DOWN},
        {"Tab", VK_TAB},                  {"Shift+Tab", VK_TAB, false, true},
        {"F1", VK_F1},                    {"Shift", VK_SHIFT},
    };
    const Keystroke kPressOK[] = {
        {"Space", VK_SPACE}, {"Enter", VK_RETURN}, {"keypad Enter", VK_RETURN, true}, {"Esc", VK_ESCAPE},
    };
    // clang-format on
    const Keystroke enter {"Enter", VK_RETURN};
    for (const Keystroke &stroke : kNothing) {
        if (!SplashWithFocusOnOK())
            return;
        Press(stroke);
        const std::string after = std::string(stroke.name) + " on the splash";
        if (OpenWindowNames() != "frmSplash")
            Fail("the windows open after " + after, OpenWindowNames(), "frmSplash");
        else if (GetFocus() != Control("frmSplash", "btnOK"))
            Fail("the focus after " + after, "elsewhere", "on OK");
        Press(enter);
        if (OpenWindowNames() != "Form1")
            Fail("the windows open after Enter after " + after, OpenWindowNames(), "Form1");
    }
    for (const Keystroke &stroke : kPressOK) {
        if (!SplashWithFocusOnOK())
            return;
        Press(stroke);
        if (OpenWindowNames() != "Form1")
            Fail("the windows open after " + std::string(stroke.name) + " on the splash", OpenWindowNames(), "Form1");
    }
}

// Form1's shortcut keys belong to Form1: pressed in another window of the program they open
// and close nothing. Each is pressed in a window that it does not itself open. (Ctrl+K, the
// website, is left to the Qt test: here it would start a browser if it acted.)
void CheckShortcutKeysOnlyInForm1()
{
    constexpr struct {
        char letter;
        int functionKey;
        const char *window;
    } kPresses[] = {
        {0, 4, "frmHomePage"},
        {'B', 0, "frmHomePage"},
        {'S', 0, "frmHomePage"},
        {'A', 0, "frmHomePage"},
        {'P', 0, "frmStartMenu"},
        {'M', 0, "frmHomePage"},
        {'O', 0, "frmHomePage"},
        {0, 4, "frmAbout"},
    };
    for (const auto &press : kPresses) {
        for (const ui::WindowDefinition *definition : ui::WindowDefinitions())
            CloseProgramWindow(definition->form.name);
        win32::ShowProgramWindow("Form1");
        win32::ShowProgramWindow(press.window);
        PumpAsProgram();
        if (GetForegroundWindow() != WindowHandle(press.window)) {
            Fail(std::string(press.window), "not in the foreground", "the foreground window");
            continue;
        }
        const std::string name = press.letter ? std::string("Ctrl+") + press.letter : "Ctrl+F4";
        const WORD key = press.letter ? WORD(press.letter) : WORD(VK_F1 + press.functionKey - 1);
        const std::string before = OpenWindowNames();
        Press({name.c_str(), key, false, false, true});
        if (OpenWindowNames() != before)
            Fail("the windows open after " + name + " in " + press.window, OpenWindowNames(), before);
    }
}

// Whether above stands in front of below among the top-level windows.
bool InFront(HWND above, HWND below)
{
    for (HWND at = GetTopWindow(nullptr); at; at = GetWindow(at, GW_HWNDNEXT)) {
        if (at == above)
            return true;
        if (at == below)
            return false;
    }
    return false;
}

// Showing a window that is already open, behind the one the user went back to, makes it the
// foreground window and brings it in front of that one.
void CheckShowBringsForward()
{
    for (const ui::WindowDefinition *definition : ui::WindowDefinitions())
        CloseProgramWindow(definition->form.name);
    win32::ShowProgramWindow("Form1");
    win32::ShowProgramWindow("frmStartMenu");
    PumpAsProgram();
    HWND form1 = WindowHandle("Form1");
    HWND startMenu = WindowHandle("frmStartMenu");
    // The user clicks Form1, which comes to the front.
    SetWindowPos(form1, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(form1);
    PumpAsProgram();
    if (GetForegroundWindow() != form1 || !InFront(form1, startMenu)) {
        Fail("Form1 clicked", "not in front of Start Menu", "the foreground window, in front of Start Menu");
        return;
    }
    win32::ShowProgramWindow("frmStartMenu");
    PumpAsProgram();
    if (WindowHandle("frmStartMenu") != startMenu)
        Fail("Start Menu shown again", "a new window", "the same window");
    if (GetForegroundWindow() != startMenu)
        Fail("Start Menu shown again", "not the foreground window", "the foreground window");
    if (!InFront(startMenu, form1))
        Fail("Start Menu shown again", "behind Form1", "in front of Form1");
}

}  // namespace

// The one argument is the resolution the run is for, 96 when none is given: a prefix left at
// another fails rather than checks other pixels than were asked for.
// A 3 x 2 picture as a 24-bit BMP file: the top row red, green, blue, the bottom row white,
// black and (10, 20, 30). Each row of 9 bytes is padded to 12. Rows go bottom-up for a
// positive height, top-down for a negative one.
std::vector<std::uint8_t> SmallBmp(bool topDown)
{
    const std::vector<std::uint8_t> top {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> bottom {255, 255, 255, 0, 0, 0, 30, 20, 10, 0, 0, 0};
    std::vector<std::uint8_t> file {'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
        40, 0, 0, 0, 3, 0, 0, 0,                                                     // size, width
        std::uint8_t(topDown ? 0xFE : 2), std::uint8_t(topDown ? 0xFF : 0), std::uint8_t(topDown ? 0xFF : 0),
        std::uint8_t(topDown ? 0xFF : 0),  // height 2 or -2
        1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto &first = topDown ? top : bottom;
    const auto &second = topDown ? bottom : top;
    file.insert(file.end(), first.begin(), first.end());
    file.insert(file.end(), second.begin(), second.end());
    return file;
}

// The renderer's decoding of picture files, on small files made here: the pixels it keeps
// (blue, green, red, alpha, top row first) for each.
void CheckPictureDecoding()
{
    using Pixel = std::array<int, 4>;
    const std::vector<Pixel> expected {
        {0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}, {30, 20, 10, 255}};
    struct Case {
        const char *name;
        std::vector<std::uint8_t> file;
    };
    const Case cases[] = {{"bottom-up 24-bit BMP", SmallBmp(false)}, {"top-down 24-bit BMP", SmallBmp(true)}};
    const auto shownPixel = [](const Pixel &pixel) {
        return std::to_string(pixel[0]) + " " + std::to_string(pixel[1]) + " " + std::to_string(pixel[2]) + " "
            + std::to_string(pixel[3]);
    };
    for (const Case &c : cases) {
        const win32::Picture picture = win32::DecodePicture(c.file.data(), c.file.size());
        if (!picture.bitmap) {
            Fail(std::string(c.name), "not decoded", "a picture");
            continue;
        }
        DIBSECTION section {};
        GetObjectW(static_cast<HBITMAP>(picture.bitmap), sizeof(section), &section);
        const auto *bits = static_cast<const std::uint8_t *>(section.dsBm.bmBits);
        if (picture.width != 3 || picture.height != 2 || !bits) {
            Fail(std::string(c.name) + "'s size",
                std::to_string(picture.width) + " x " + std::to_string(picture.height) + (bits ? "" : ", no pixels"),
                "3 x 2");
        } else {
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const Pixel found {bits[i * 4], bits[i * 4 + 1], bits[i * 4 + 2], bits[i * 4 + 3]};
                if (found != expected[i])
                    Fail(std::string(c.name) + ": pixel " + std::to_string(i % 3) + "," + std::to_string(i / 3),
                        shownPixel(found), shownPixel(expected[i]));
            }
        }
        DeleteObject(static_cast<HBITMAP>(picture.bitmap));
    }

    // Cut short: the last row is missing, so there is no picture to show.
    std::vector<std::uint8_t> cut = SmallBmp(false);
    cut.resize(cut.size() - 12);
    const win32::Picture none = win32::DecodePicture(cut.data(), cut.size());
    if (none.bitmap) {
        Fail("a BMP cut short", "decoded as " + std::to_string(none.width) + " x " + std::to_string(none.height),
            "not decoded");
        DeleteObject(static_cast<HBITMAP>(none.bitmap));
    }
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    const int wantedDpi = commandLine && *commandLine ? std::atoi(commandLine) : 96;
    INITCOMMONCONTROLSEX controls {sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // No COM set up here, as in the program: the pictures start it themselves.
    win32::LoadLookAlikeFonts();
    win32::Win32UserInterface ui;
    WindowsPlatform platform(ui);
    InstallPlatform(&platform);
    ui::InstallWindowDefinitions(ui::WindowDefinitions());

    const int dpi = ScreenDpi();
    std::printf("The screen has %d dpi\n", dpi);
    if (dpi != wantedDpi || (dpi != 96 && dpi != 144)) {
        Fail("the screen's resolution", std::to_string(dpi) + " dpi",
            std::to_string(wantedDpi) + " dpi, this run's; pixels are written out for 96 and 144");
        return Finish();
    }
    try {
        CheckPictureDecoding();
        CheckSameWindows();
        CheckDerivation();
        CheckDrawingsBySize();
        // Form1 first: the splash's OK opens it, and the last window to close ends the loop.
        if (const WindowFact *form1 = FindWindowFact("Form1"))
            CheckWindow(*form1, dpi);
        for (const WindowFact &window : kWindowFacts)
            if (window.name != "Form1")
                CheckWindow(window, dpi);
        for (const WindowFact &window : kWindowFacts)
            CheckDpiChange(window, dpi);
        for (const WindowFact &window : kWindowFacts)
            if (window.name != "Form1")
                CheckEnterAndEsc(window);
        // Last: it paints over a picture the renderer keeps, and gives it back after.
        CheckPictureInsideBevel(dpi);
        if (const WindowFact *form1 = FindWindowFact("Form1"))
            CheckEnterAndEsc(*form1);
        CheckSplashKeys();
        CheckShortcutKeysOnlyInForm1();
        CheckShowBringsForward();
    } catch (const std::exception &e) {
        Fail("the checks run to their end", std::string("stopped by a failure: ") + e.what(), "no failure");
    }
    const int status = Finish("at " + std::to_string(dpi) + " dpi");
    InstallPlatform(nullptr);
    return status;
}

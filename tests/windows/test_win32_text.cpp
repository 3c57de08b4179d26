// Every text of every window as the Win32 renderer draws it at 96 dpi, in the font the control
// really got (a look-alike where the named face is missing, as under Wine): each character
// leaves ink of its own, each full stop stands apart from the characters beside it ("Version
// 1.0.0" keeps both of its dots, "I.E." both, "..." all three), and black text is black.
//
// Two views of each text. In its font: the text drawn on one line a character at a time, so
// that every mark is known by the character that made it. In its window: the control as it is
// on the screen and again with its text taken away; the pixels that differ are the text's own
// ink. The menus' entries are checked in the menu font, as they are not drawn until opened.
//
// Run under Wine on a display (tests/windows/with_display.sh), or on Windows at 100 %.

#include "app/Windows.h"
#include "platform/DesktopPlatform.h"
#include "platform/WindowModel.h"
#include "platform/win32/Win32UserInterface.h"
#include "platform/win32/Win32Window.h"
#include "platform/windows/WindowsPlatform.h"

#define WIN32_LEAN_AND_MEAN
#include "support/TextInk.h"
#include "windows/Win32Checks.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vellory;
using namespace vellory::test;

namespace {

// A picture in grey levels, 0 black to 255 white.
struct Grey {
    int width = 0, height = 0;
    std::vector<int> pixels;
    int at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

// A 32-bit top-down DIB section to draw into, white.
class Canvas {
public:
    Canvas(int width, int height)
        : m_width(width)
        , m_height(height)
    {
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void **>(&m_bits), nullptr, 0);
        m_previous = SelectObject(m_dc, m_bitmap);
        RECT all {0, 0, width, height};
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas()
    {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    HDC dc() const { return m_dc; }
    Grey grey() const
    {
        GdiFlush();
        Grey picture {m_width, m_height, std::vector<int>(std::size_t(m_width * m_height))};
        for (int i = 0; i < m_width * m_height; ++i) {
            const unsigned char *pixel = m_bits + std::size_t(i) * 4;
            picture.pixels[std::size_t(i)] = (pixel[0] * 11 + pixel[1] * 59 + pixel[2] * 30) / 100;
        }
        return picture;
    }

private:
    int m_width, m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    unsigned char *m_bits = nullptr;
};

// The text as drawn on one line in this font, black on white, from its first character up to
// (not including) end.
Grey DrawPrefix(HFONT font, const std::wstring &text, std::size_t end, SIZE size)
{
    Canvas canvas(size.cx, size.cy);
    SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    TextOutW(canvas.dc(), 4, 2, text.c_str(), int(end));
    return canvas.grey();
}

// Columns with ink, counted line by line (lines are parted by rows without ink): letters that
// stand apart are separate runs, a full stop run into its neighbour is not.
int InkRuns(const Grey &picture)
{
    const auto rowHasInk = [&](int y) {
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y) < kInk)
                return true;
        return false;
    };
    int runs = 0;
    for (int top = 0; top < picture.height;) {
        if (!rowHasInk(top)) {
            ++top;
            continue;
        }
        int bottom = top;
        while (bottom < picture.height && rowHasInk(bottom))
            ++bottom;
        bool inRun = false;
        for (int x = 0; x < picture.width; ++x) {
            bool ink = false;
            for (int y = top; y < bottom && !ink; ++y)
                ink = picture.at(x, y) < kInk;
            runs += ink && !inRun;
            inRun = ink;
        }
        top = bottom;
    }
    return runs;
}

// What is wrong with one character: the character and its place, what it shows and what it should.
struct Fault {
    std::string character;
    std::string shows;
    std::string should;
};

// The text in its font on one line, and what is wrong with its characters.
struct OneLine {
    Grey picture;
    std::vector<Fault> faults;
};

OneLine DrawOneLine(HFONT font, const std::wstring &text)
{
    SIZE size {};
    {
        Canvas measure(1, 1);
        SelectObject(measure.dc(), font);
        GetTextExtentPoint32W(measure.dc(), text.c_str(), int(text.size()), &size);
    }
    size.cx += 8;
    size.cy += 4;
    OneLine result {DrawPrefix(font, text, text.size(), size), {}};
    // Each pixel belongs to the character that first made it ink; -1: no ink.
    std::vector<int> owner(result.picture.pixels.size(), -1);
    std::vector<int> darkest(text.size(), 255);
    Grey before = DrawPrefix(font, text, 0, size);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Grey after = DrawPrefix(font, text, i + 1, size);
        for (std::size_t p = 0; p < after.pixels.size(); ++p) {
            if (after.pixels[p] < before.pixels[p])
                darkest[i] = std::min(darkest[i], after.pixels[p]);
            if (after.pixels[p] < kInk && before.pixels[p] >= kInk)
                owner[p] = int(i);
        }
        before = after;
    }
    const int width = result.picture.width, height = result.picture.height;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L' ')
            continue;
        const std::string which = "'" + Utf8(text.substr(i, 1)) + "' at " + std::to_string(i);
        if (darkest[i] >= kInk) {
            result.faults.push_back({which, "no ink: its darkest pixel is " + std::to_string(darkest[i]),
                "a pixel darker than " + std::to_string(kInk)});
            continue;
        }
        if (text[i] == L'I') {
            // Where a capital I has bars (a sans face's has none), they reach out on both sides of
            // its stem, at its top and at its foot: with half a bar it reads as a "1".
            std::vector<int> perColumn(std::size_t(width), 0);
            int top = height, foot = -1;
            for (std::size_t p = 0; p < owner.size(); ++p)
                if (owner[p] == int(i)) {
                    ++perColumn[p % std::size_t(width)];
                    top = std::min(top, int(p) / width);
                    foot = std::max(foot, int(p) / width);
                }
            const int stem = int(std::max_element(perColumn.begin(), perColumn.end()) - perColumn.begin());
            const auto reaches = [&](int y, int side) {
                for (int x = 0; x < width; ++x)
                    if (owner[std::size_t(y * width + x)] == int(i) && (side < 0 ? x < stem : x > stem))
                        return true;
                return false;
            };
            const auto halfBar = [&](int y) { return reaches(y, -1) != reaches(y, 1); };
            if (foot >= 0 && (halfBar(top) || halfBar(foot)))
                result.faults.push_back({which, "a bar on one side of its stem only: it reads as a 1",
                    "its bars on both sides of its stem, or none"});
            continue;
        }
        if (text[i] != L'.')
            continue;
        // From the full stop's own ink through the ink it touches: no other character's ink.
        std::vector<bool> seen(owner.size(), false);
        std::vector<int> stack;
        for (std::size_t p = 0; p < owner.size(); ++p)
            if (owner[p] == int(i)) {
                seen[p] = true;
                stack.push_back(int(p));
            }
        bool apart = true;
        while (!stack.empty() && apart) {
            const int p = stack.back();
            stack.pop_back();
            if (owner[std::size_t(p)] >= 0 && owner[std::size_t(p)] != int(i))
                apart = false;
            const int x = p % width, y = p / width;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    const std::size_t n = std::size_t(ny * width + nx);
                    if (!seen[n] && result.picture.pixels[n] < kInk) {
                        seen[n] = true;
                        stack.push_back(int(n));
                    }
                }
        }
        if (!apart)
            result.faults.push_back({which, "runs into the characters beside it", "ink apart from theirs"});
    }
    return result;
}

// The control's pixels as they are on the screen.
Grey Capture(HWND control)
{
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    RECT client {};
    GetClientRect(control, &client);
    Canvas canvas(std::max(1L, client.right), std::max(1L, client.bottom));
    HDC screen = GetDC(control);
    BitBlt(canvas.dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(control, screen);
    return canvas.grey();
}

// The text's own ink in the window, as black on white: where taking the text away changed a
// pixel, the share of its background that the text covers there; white elsewhere.
Grey InkInWindow(HWND control)
{
    wchar_t text[1024] = {};
    GetWindowTextW(control, text, 1024);
    const Grey with = Capture(control);
    SetWindowTextW(control, L"");
    const Grey without = Capture(control);
    SetWindowTextW(control, text);
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Grey ink {with.width, with.height, std::vector<int>(with.pixels.size(), 255)};
    for (std::size_t p = 0; p < with.pixels.size(); ++p)
        if (with.pixels[p] < without.pixels[p] && without.pixels[p] > 0)
            ink.pixels[p] = 255 - 255 * (without.pixels[p] - with.pixels[p]) / without.pixels[p];
    return ink;
}

int Darkest(const Grey &picture)
{
    int darkest = 255;
    for (const int pixel : picture.pixels)
        darkest = std::min(darkest, pixel);
    return darkest;
}

// A caption as shown: the marker of its mnemonic taken out, "&&" shown as "&".
std::wstring WithoutMnemonics(const std::wstring &caption)
{
    std::wstring shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

std::string FaceOf(HFONT font)
{
    LOGFONTW logFont {};
    GetObjectW(font, sizeof logFont, &logFont);
    return Utf8(logFont.lfFaceName);
}

bool Shows(ui::ControlKind kind)
{
    return kind == ui::ControlKind::Label || kind == ui::ControlKind::CommandButton
        || kind == ui::ControlKind::PictureButton || kind == ui::ControlKind::Frame;
}

void CheckText(const std::string &where, HFONT font, const std::wstring &text, HWND control, bool black)
{
    const std::string named = where + " \"" + Utf8(text) + "\" (" + FaceOf(font) + ")";
    const OneLine line = DrawOneLine(font, text);
    for (const Fault &fault : line.faults)
        Fail(named + ": " + fault.character, fault.shows, fault.should);
    if (!control)
        return;
    const Grey ink = InkInWindow(control);
    if (black && Darkest(ink) > kBlack)
        Fail(named + ": the darkest pixel of black text", std::to_string(Darkest(ink)),
            "at most " + std::to_string(kBlack));
    const int inWindow = InkRuns(ink), onOneLine = InkRuns(line.picture);
    if (inWindow < onOneLine)
        Fail(named + ": separate marks in the window", std::to_string(inWindow),
            "at least the " + std::to_string(onOneLine) + " of the text on one line");
}

void CheckWindow(const ui::WindowDefinition &definition, HFONT menuFont, int &checked)
{
    const std::string window = definition.form.name;
    win32::ShowProgramWindow(window);
    Pump();
    HWND dialog = static_cast<HWND>(win32::OpenWindowHandle(window));
    if (!dialog) {
        Fail(window, "did not open", "open");
        return;
    }
    // No focus ring or mnemonic underline across the texts: they are no part of the letters.
    SendMessageW(dialog, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    Pump();
    for (const ui::Control &control : definition.form.controls) {
        if (!Shows(control.kind))
            continue;
        HWND hwnd = static_cast<HWND>(win32::ControlHandle(window, control.name));
        if (!hwnd) {
            Fail(window + "." + control.name, "missing", "a window");
            continue;
        }
        wchar_t caption[1024] = {};
        GetWindowTextW(hwnd, caption, 1024);
        const std::wstring text = control.kind == ui::ControlKind::Label ? caption : WithoutMnemonics(caption);
        if (text.find_first_not_of(L' ') == std::wstring::npos)
            continue;
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
        const COLORREF colour = control.colour ? RGB(control.colour->red, control.colour->green, control.colour->blue)
                                               : GetSysColor(COLOR_BTNTEXT);
        const bool black = GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 96;
        // The picture buttons draw their captions themselves, from the window's tables: their
        // ink is checked in their font only.
        const bool drawnBySystem = control.kind != ui::ControlKind::PictureButton;
        ++checked;
        CheckText(window + "." + control.name, font, text, drawnBySystem ? hwnd : nullptr, black);
    }
    if (HMENU bar = GetMenu(dialog))
        for (int m = 0; m < GetMenuItemCount(bar); ++m)
            if (HMENU menu = GetSubMenu(bar, m))
                for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                    wchar_t item[256] = {};
                    GetMenuStringW(menu, UINT(i), item, 256, MF_BYPOSITION);
                    std::wstring shown = WithoutMnemonics(item);
                    shown = shown.substr(0, shown.find(L'\t'));
                    ++checked;
                    CheckText(window + " menu", menuFont, shown, nullptr, true);
                }
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    Pump();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX controls {sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    win32::Win32UserInterface ui;
    WindowsPlatform platform(ui);
    InstallPlatform(&platform);
    ui::InstallWindowDefinitions(ui::WindowDefinitions());

    const int dpi = ScreenDpi();
    if (dpi != 96) {
        Fail("the screen's resolution", std::to_string(dpi) + " dpi", "96 dpi: the texts are checked as drawn at 1x");
        return Finish();
    }
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT menuFont = CreateFontIndirectW(&metrics.lfMenuFont);
    int checked = 0;
    try {
        // Form1 first: the splash's OK opens it, and the last window to close ends the loop.
        const auto windows = ui::WindowDefinitions();
        std::vector<const ui::WindowDefinition *> order(windows.begin(), windows.end());
        std::stable_partition(order.begin(), order.end(),
            [](const ui::WindowDefinition *window) { return std::string_view(window->form.name) == "Form1"; });
        for (const ui::WindowDefinition *window : order)
            CheckWindow(*window, menuFont, checked);
    } catch (const std::exception &e) {
        Fail("the checks run to their end", std::string("stopped by a failure: ") + e.what(), "no failure");
    }
    DeleteObject(menuFont);
    if (checked == 0)
        Fail("the texts checked", "none", "every text of every window");
    const int status = Finish("over " + std::to_string(checked) + " texts");
    InstallPlatform(nullptr);
    return status;
}

#include "Win32Window.h"

#include "Fonts.h"
#include "PictureButton.h"
#include "Pictures.h"
#include "Twips.h"
#include "Win32UserInterface.h"
#include "WindowKit.h"
#include "platform/DesktopPlatform.h"
#include "platform/FailureHandling.h"
#include "platform/WindowModel.h"
#include "platform/windows/WideText.h"

// The other Windows headers need its types first.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vellory::win32 {

namespace {

// Dialog command numbers: 1 and 2 are the dialog manager's Enter and Esc.
constexpr int kFirstControlId = 100;
constexpr int kFirstMenuItemId = 1000;

// The font of a control that names none, in a window that names none.
constexpr ui::Font kDefaultFont {"MS Sans Serif", 8.25};

std::wstring ShortcutText(const ui::KeyChord &chord)
{
    std::wstring text = chord.control ? L"Ctrl+" : L"";
    if (chord.letter)
        text += wchar_t(chord.letter);
    else if (chord.functionKey)
        text += L"F" + std::to_wstring(chord.functionKey);
    return text;
}

class Win32Window;

std::map<std::string, Win32Window *, std::less<>> &OpenWindows()
{
    static std::map<std::string, Win32Window *, std::less<>> windows;
    return windows;
}

// Set while a window whose Load failed is destroyed.
bool g_discardingFailedWindow = false;

class Win32Window final : public ui::WindowHost {
public:
    explicit Win32Window(const ui::WindowDefinition &definition);
    ~Win32Window() override;

    HWND Handle() const { return m_hwnd; }
    HACCEL Accelerators() const { return m_accelerators; }
    void RunLoad();
    void BringForward();
    // A typed character, before the dialog manager sees it. True when the window took it.
    bool PreviewCharacter(wchar_t character);

    HWND ControlWindowHandle(std::string_view name)
    {
        const ControlWindow *control = FindControlWindow(name);
        return control ? control->hwnd : nullptr;
    }

    void SetText(std::string_view control, const std::string &text) override;
    void SetCaption(const std::string &text) override;
    void Close() override;
    void Show(std::string_view window) override;

private:
    struct ControlWindow {
        const ui::Control *form = nullptr;
        HWND hwnd = nullptr;
    };

    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateMenus();
    void CreateControls();
    void CreateToolTips();
    void Layout(UINT dpi, const RECT *suggested);
    HFONT FontFor(const ui::Control *control, UINT dpi);
    ui::Font ResolvedFont(const ui::Control *control) const;
    POINT TopLeftPixels(const ui::Control &control, UINT dpi) const;
    RECT ControlRect(const ui::Control &control, UINT dpi) const;
    void SizeToText(const ControlWindow &control);
    void Click(int id);
    void ClickControl(const char *name);
    void DrawStatic(const ControlWindow &control, const DRAWITEMSTRUCT &draw);
    ControlWindow *FindControlWindow(std::string_view name);
    ControlWindow *FromId(int id);
    // Neither a title bar nor a taskbar button (the splash).
    bool Bare() const
    {
        return !m_definition.form.inTaskbar && m_definition.form.border == ui::Border::FixedDialogNoTitleBar;
    }

    const ui::WindowDefinition &m_definition;
    HWND m_hwnd = nullptr;
    HMENU m_menu = nullptr;
    HACCEL m_accelerators = nullptr;
    HWND m_toolTips = nullptr;
    HICON m_icon = nullptr;
    UINT m_dpi = 96;
    bool m_placed = false;
    // By table index; the control's command number is kFirstControlId plus its index.
    std::vector<ControlWindow> m_controls;
    std::map<std::tuple<std::wstring, int, bool, UINT>, HFONT> m_fonts;
    std::map<const ui::Control *, std::wstring> m_texts;
};

Win32Window::Win32Window(const ui::WindowDefinition &definition)
    : m_definition(definition)
{
    // An empty dialog, sized and filled below.
    struct {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } dialogTemplate {};
    dialogTemplate.header.style = WindowStyle(definition.form);
    dialogTemplate.header.dwExtendedStyle = WindowExtendedStyle(definition.form);
    HWND owner = definition.form.inTaskbar ? nullptr : HiddenOwner();
    m_hwnd = CreateDialogIndirectParamW(
        nullptr, &dialogTemplate.header, owner, &Win32Window::DialogProc, reinterpret_cast<LPARAM>(this));
    if (!m_hwnd)
        throw AppFailure(int(GetLastError()), std::string("Cannot create the window ") + definition.form.name);
    SetWindowTextW(m_hwnd, Wide(definition.form.caption ? definition.form.caption : "").c_str());
    // Only a caption, a taskbar button or the task switcher shows the icon, and a bare window
    // (owned, so not in the switcher) has none of them: at start-up that spares decoding it.
    if (!Bare() && (m_icon = static_cast<HICON>(IconFromPicture(definition.form.icon, GetDpiForWindow(m_hwnd))))) {
        SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
        SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    }
    CreateMenus();
    CreateControls();
    CreateToolTips();
    Layout(GetDpiForWindow(m_hwnd), nullptr);
}

Win32Window::~Win32Window()
{
    if (m_accelerators)
        DestroyAcceleratorTable(m_accelerators);
    for (const auto &[key, font] : m_fonts)
        DeleteObject(font);
    if (m_icon)
        DestroyIcon(m_icon);
}

void Win32Window::CreateMenus()
{
    const ui::WindowForm &form = m_definition.form;
    if (form.menus.empty())
        return;
    // Native menus keep the system's menu font whatever the window's.
    m_menu = CreateMenu();
    std::vector<ACCEL> accelerators;
    for (const ui::Menu &menuEntry : form.menus) {
        HMENU popup = CreatePopupMenu();
        for (std::size_t i = 0; i < form.menuItems.size(); ++i) {
            const ui::MenuItem &item = form.menuItems[i];
            if (std::string_view(item.menu) != menuEntry.name)
                continue;
            const WORD id = WORD(kFirstMenuItemId + i);
            std::wstring caption = Wide(item.caption);
            const std::wstring shortcut = ShortcutText(item.shortcut);
            if (item.shortcut.letter || item.shortcut.functionKey) {
                caption += L"\t" + shortcut;
                const WORD key
                    = item.shortcut.letter ? WORD(item.shortcut.letter) : WORD(VK_F1 + item.shortcut.functionKey - 1);
                accelerators.push_back({BYTE(FVIRTKEY | (item.shortcut.control ? FCONTROL : 0)), key, id});
            }
            AppendMenuW(popup, MF_STRING, id, caption.c_str());
        }
        AppendMenuW(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), Wide(menuEntry.caption).c_str());
    }
    SetMenu(m_hwnd, m_menu);
    if (!accelerators.empty())
        m_accelerators = CreateAcceleratorTableW(accelerators.data(), int(accelerators.size()));
}

void Win32Window::CreateControls()
{
    const std::vector<ui::Control> &controls = m_definition.form.controls;
    m_controls.resize(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i)
        m_controls[i].form = &controls[i];

    // The dialog manager's keyboard order is the order of creation, and the first created
    // stands in front. So: the focusable controls in keyboard order, then the others from
    // the last listed to the first, so that a later one stands in front of an earlier one
    // and every frame behind what it holds.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].tabIndex != ui::kNoFocus)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return controls[a].tabIndex < controls[b].tabIndex; });
    for (std::size_t i = controls.size(); i-- > 0;)
        if (controls[i].tabIndex == ui::kNoFocus)
            order.push_back(i);

    for (const std::size_t index : order) {
        const ui::Control &control = controls[index];
        const wchar_t *windowClass = L"STATIC";
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        switch (control.kind) {
        case ui::ControlKind::Frame:
            windowClass = L"BUTTON";
            style |= BS_GROUPBOX;
            break;
        case ui::ControlKind::Label:
            if (control.alignment == ui::Alignment::Right)
                style |= SS_RIGHT;
            else if (control.alignment == ui::Alignment::Centre)
                style |= SS_CENTER;
            else
                style |= control.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
            break;
        case ui::ControlKind::CommandButton:
        case ui::ControlKind::PictureButton:
            windowClass = L"BUTTON";
            style |= control.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            break;
        case ui::ControlKind::PictureBox:
        case ui::ControlKind::Image:
        case ui::ControlKind::Line:
            style |= SS_OWNERDRAW;
            break;
        }
        if (control.tabIndex != ui::kNoFocus)
            style |= WS_TABSTOP;
        // The arrow keys move the focus within a group, from a control with WS_GROUP up to the
        // next one. The focusable controls are one group, and every other control a group of
        // its own, so that no arrow takes the focus to a frame or a label.
        if (control.tabIndex == ui::kNoFocus || index == order.front())
            style |= WS_GROUP;
        const std::wstring caption = Wide(control.caption ? control.caption : "");
        m_texts[&control] = caption;
        // An owner-drawn picture shows no text of its own: its window text is the name that
        // MSAA reads out for it.
        const std::wstring windowText = control.spokenName ? Wide(control.spokenName) : caption;
        m_controls[index].hwnd = CreateWindowExW(0, windowClass, windowText.c_str(), style, 0, 0, 0, 0, m_hwnd,
            reinterpret_cast<HMENU>(INT_PTR(kFirstControlId + index)), nullptr, nullptr);
        if (control.isDefault)
            SendMessageW(m_hwnd, DM_SETDEFID, WPARAM(kFirstControlId + index), 0);
    }
}

void Win32Window::CreateToolTips()
{
    for (const ControlWindow &control : m_controls) {
        if (!control.form->toolTip)
            continue;
        if (!m_toolTips)
            m_toolTips = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr, nullptr, nullptr);
        std::wstring text = Wide(control.form->toolTip);
        TTTOOLINFOW tool {};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = m_hwnd;
        tool.uId = reinterpret_cast<UINT_PTR>(control.hwnd);
        tool.lpszText = text.data();
        SendMessageW(m_toolTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

ui::Font Win32Window::ResolvedFont(const ui::Control *control) const
{
    // A control without a font has its frame's, a frame without one its window's.
    while (control) {
        if (control->font.family)
            return control->font;
        control = control->container ? ui::FindControl(m_definition.form, control->container) : nullptr;
    }
    return m_definition.form.font.family ? m_definition.form.font : kDefaultFont;
}

HFONT Win32Window::FontFor(const ui::Control *control, UINT dpi)
{
    const ui::Font font = ResolvedFont(control);
    const std::wstring face = FaceFor(font.family);
    const int height = -int(std::lround(font.points * dpi / 72.0));
    const auto key = std::make_tuple(face, height, font.bold, dpi);
    HFONT &made = m_fonts[key];
    if (!made)
        made = CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, QualityFor(font.family, font.points), DEFAULT_PITCH | FF_DONTCARE,
            face.c_str());
    return made;
}

POINT Win32Window::TopLeftPixels(const ui::Control &control, UINT dpi) const
{
    // Frames are no containers on Win32: a control in a frame stands on the window, at the
    // frame's corner plus its own place. Each place is rounded to pixels on its own, as a
    // toolkit with real containers does, so that both draw a window alike.
    POINT at {Pixels(control.box.left, dpi), Pixels(control.box.top, dpi)};
    for (const char *container = control.container; container;) {
        const ui::Control *frame = ui::FindControl(m_definition.form, container);
        if (!frame)
            break;
        at.x += Pixels(frame->box.left, dpi);
        at.y += Pixels(frame->box.top, dpi);
        container = frame->container;
    }
    return at;
}

RECT Win32Window::ControlRect(const ui::Control &control, UINT dpi) const
{
    const POINT at = TopLeftPixels(control, dpi);
    const ui::TwipsBox &box = control.box;
    // The size is rounded on its own too: rounding the far edge instead can make a box that
    // starts on half a pixel a pixel smaller (345 twips from 3075 at 144 dpi: 34, not 35).
    RECT rect {at.x, at.y, at.x + Pixels(box.width, dpi), at.y + Pixels(box.height, dpi)};
    if (control.kind == ui::ControlKind::Line) {
        // From its start up to its end, the thickness growing down or to the right.
        const int thickness = std::max(1, Scaled(control.lineWidth, dpi));
        if (box.height == 0)
            rect.bottom = rect.top + thickness;
        else
            rect.right = rect.left + thickness;
    }
    return rect;
}

void Win32Window::Layout(UINT dpi, const RECT *suggested)
{
    m_dpi = dpi;
    for (const ControlWindow &control : m_controls) {
        const RECT rect = ControlRect(*control.form, dpi);
        SetWindowPos(control.hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
            SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control.form, dpi)), TRUE);
        if (control.form->sizeToText)
            SizeToText(control);
    }
    // Fonts made for another DPI are no longer used by any control.
    for (auto it = m_fonts.begin(); it != m_fonts.end();) {
        if (std::get<3>(it->first) != dpi) {
            DeleteObject(it->second);
            it = m_fonts.erase(it);
        } else {
            ++it;
        }
    }

    const ui::WindowForm &form = m_definition.form;
    RECT outer {0, 0, Pixels(form.clientWidth, dpi), Pixels(form.clientHeight, dpi)};
    AdjustWindowRectExForDpi(&outer, WindowStyle(form), m_menu != nullptr, WindowExtendedStyle(form), dpi);
    const int width = outer.right - outer.left;
    int height = outer.bottom - outer.top;
    if (m_menu) {
        // A menu bar that wraps onto a second line takes room from the client area; the
        // tables' client size is what the window must keep.
        SetWindowPos(m_hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client {};
        GetClientRect(m_hwnd, &client);
        height += Pixels(form.clientHeight, dpi) - client.bottom;
    }
    int left = 0;
    int top = 0;
    if (suggested) {
        left = suggested->left;
        top = suggested->top;
    } else {
        const POINT centred = CentredOnScreen(m_hwnd, width, height);
        left = centred.x;
        top = centred.y;
    }
    SetWindowPos(m_hwnd, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Win32Window::SizeToText(const ControlWindow &control)
{
    if (control.form->kind != ui::ControlKind::Label)
        return;
    const std::wstring &text = m_texts[control.form];
    HDC dc = GetDC(control.hwnd);
    HGDIOBJ previous = SelectObject(dc, FontFor(control.form, m_dpi));
    RECT needed {0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &needed, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, previous);
    ReleaseDC(control.hwnd, dc);
    RECT rect = ControlRect(*control.form, m_dpi);
    // A right-aligned label keeps its right edge.
    if (control.form->alignment == ui::Alignment::Right)
        rect.left = rect.right - needed.right;
    else
        rect.right = rect.left + needed.right;
    rect.bottom = rect.top + needed.bottom;
    SetWindowPos(control.hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

Win32Window::ControlWindow *Win32Window::FindControlWindow(std::string_view name)
{
    for (ControlWindow &control : m_controls)
        if (control.form->name == name)
            return &control;
    return nullptr;
}

Win32Window::ControlWindow *Win32Window::FromId(int id)
{
    const int index = id - kFirstControlId;
    if (index < 0 || index >= int(m_controls.size()))
        return nullptr;
    return &m_controls[std::size_t(index)];
}

void Win32Window::ClickControl(const char *name)
{
    if (const ui::Handler *handler = ui::FindClick(m_definition, name))
        RunHandler([&] { (*handler)(*this); });
}

void Win32Window::Click(int id)
{
    if (id == IDCANCEL || id == IDOK) {
        // Esc clicks the cancel button, Enter the default one; without them, neither does anything.
        for (const ControlWindow &control : m_controls)
            if (id == IDCANCEL ? control.form->isCancel : control.form->isDefault) {
                ClickControl(control.form->name);
                return;
            }
        return;
    }
    if (id >= kFirstMenuItemId) {
        const std::size_t index = std::size_t(id - kFirstMenuItemId);
        if (index < m_definition.form.menuItems.size())
            ClickControl(m_definition.form.menuItems[index].name);
        return;
    }
    if (const ControlWindow *control = FromId(id))
        ClickControl(control->form->name);
}

void Win32Window::DrawStatic(const ControlWindow &control, const DRAWITEMSTRUCT &draw)
{
    HDC dc = draw.hDC;
    const RECT &rect = draw.rcItem;
    if (control.form->kind == ui::ControlKind::Line) {
        const ui::Colour colour = control.form->colour.value_or(ui::Colour {});
        HBRUSH brush = CreateSolidBrush(RGB(colour.red, colour.green, colour.blue));
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
        return;
    }
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    const Picture *picture = FindPicture(control.form->picture);
    if (!picture)
        return;
    // An image fills its box; a picture box shows the picture at its own size in its corner.
    const bool fill = control.form->kind == ui::ControlKind::Image;
    const int width = fill ? rect.right - rect.left : Scaled(picture->width, m_dpi);
    const int height = fill ? rect.bottom - rect.top : Scaled(picture->height, m_dpi);
    const Picture *shown = FindPicture(control.form->picture, width, height);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, static_cast<HBITMAP>(shown->bitmap));
    const BLENDFUNCTION blend {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, rect.left, rect.top, width, height, source, 0, 0, shown->width, shown->height, blend);
    SelectObject(source, previous);
    DeleteDC(source);
}

INT_PTR CALLBACK Win32Window::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, lParam);
        auto *window = reinterpret_cast<Win32Window *>(lParam);
        window->m_hwnd = hwnd;
        return FALSE;
    }
    auto *window = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window)
        return FALSE;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        auto &open = OpenWindows();
        const auto found = open.find(window->m_definition.form.name);
        if (found != open.end() && found->second == window)
            open.erase(found);
        delete window;
        // The program ends when its last window closes; a window whose Load failed leaves
        // the ending to the failure, after its message box.
        if (open.empty() && !g_discardingFailedWindow)
            PostQuitMessage(0);
        return FALSE;
    }
    return window->Handle(message, wParam, lParam);
}

INT_PTR Win32Window::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // Buttons say BN_CLICKED (0), menus 0 and accelerators 1.
        if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == 1)
            Click(LOWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        // The dialog manager would turn the close box into Esc; here it closes the window.
        DestroyWindow(m_hwnd);
        return TRUE;
    case WM_NOTIFY: {
        auto *header = reinterpret_cast<NMHDR *>(lParam);
        ControlWindow *control = FromId(int(header->idFrom));
        if (header->code == NM_CUSTOMDRAW && control && control->form->kind == ui::ControlKind::PictureButton) {
            const LRESULT result = DrawPictureButton(control->hwnd, control->form->picture, m_texts[control->form],
                m_dpi, *reinterpret_cast<NMCUSTOMDRAW *>(lParam));
            SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, result);
            return TRUE;
        }
        return FALSE;
    }
    case WM_DRAWITEM: {
        const auto *draw = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (const ControlWindow *control = FromId(int(draw->CtlID)))
            DrawStatic(*control, *draw);
        return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (const ControlWindow *control = FromId(id); control && control->form->colour) {
            const ui::Colour &colour = *control->form->colour;
            SetTextColor(dc, RGB(colour.red, colour.green, colour.blue));
        }
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SETCURSOR:
        if (BusyCursorOn()) {
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        return FALSE;
    case WM_DPICHANGED:
        Layout(HIWORD(wParam), reinterpret_cast<const RECT *>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

void Win32Window::RunLoad()
{
    if (m_definition.load)
        m_definition.load(*this);
}

void Win32Window::BringForward()
{
    // A minimised window comes back as it was before.
    if (IsIconic(m_hwnd))
        ShowWindow(m_hwnd, SW_RESTORE);
    if (!m_placed) {
        m_placed = true;
        ShowWindow(m_hwnd, SW_SHOW);
        // The first control in the keyboard order takes the focus.
        for (const ControlWindow &control : m_controls)
            if (GetWindowLongW(control.hwnd, GWL_STYLE) & WS_TABSTOP) {
                // The focusable controls were created first, in keyboard order.
                HWND first = GetNextDlgTabItem(m_hwnd, nullptr, FALSE);
                SendMessageW(m_hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
                break;
            }
    } else {
        ShowWindow(m_hwnd, SW_SHOW);
    }
    // Made the foreground window alone, a window is not always raised: under a window manager
    // on Linux it may stay behind the one the user clicked last, and the keys it then gets
    // go to a window the user cannot see.
    BringWindowToTop(m_hwnd);
    SetForegroundWindow(m_hwnd);
}

bool Win32Window::PreviewCharacter(wchar_t character)
{
    if (!m_definition.form.keyPreview || !m_definition.keyPress)
        return false;
    // A key whose handler failed has been dealt with: the program is ending.
    bool handled = true;
    RunHandler([&] { handled = m_definition.keyPress(*this, char32_t(character)); });
    return handled;
}

void Win32Window::SetText(std::string_view name, const std::string &text)
{
    ControlWindow *control = FindControlWindow(name);
    if (!control)
        throw AppFailure(
            kErrorInvalidParameter, std::string(m_definition.form.name) + " has no control " + std::string(name));
    m_texts[control->form] = Wide(text);
    SetWindowTextW(control->hwnd, m_texts[control->form].c_str());
    if (control->form->sizeToText)
        SizeToText(*control);
    InvalidateRect(control->hwnd, nullptr, TRUE);
}

void Win32Window::SetCaption(const std::string &text)
{
    SetWindowTextW(m_hwnd, Wide(text).c_str());
}

void Win32Window::Close()
{
    // Closed once the handler has returned: the handler still runs on this window.
    PostMessageW(m_hwnd, WM_CLOSE, 0, 0);
}

void Win32Window::Show(std::string_view window)
{
    ShowProgramWindow(window);
}

Win32Window *WindowOf(HWND hwnd)
{
    HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    for (const auto &[name, window] : OpenWindows())
        if (window->Handle() == root)
            return window;
    return nullptr;
}

// One message, as the program's windows take it: a typed character first reaches the key
// preview, then the window's shortcut keys and the dialog manager have their turn.
void HandleMessage(MSG &message)
{
    if (Win32Window *window = WindowOf(message.hwnd)) {
        if (message.message == WM_CHAR && window->PreviewCharacter(wchar_t(message.wParam)))
            return;
        if (window->Accelerators() && TranslateAcceleratorW(window->Handle(), window->Accelerators(), &message))
            return;
        if (IsDialogMessageW(window->Handle(), &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

void ShowProgramWindow(std::string_view name)
{
    const ui::WindowDefinition *definition = ui::FindWindowDefinition(name);
    if (!definition)
        throw AppFailure(kErrorInvalidParameter, "The program has no window " + std::string(name));
    auto &open = OpenWindows();
    auto found = open.find(name);
    if (found == open.end()) {
        auto *window = new Win32Window(*definition);
        found = open.emplace(std::string(name), window).first;
        try {
            window->RunLoad();
        } catch (...) {
            g_discardingFailedWindow = true;
            DestroyWindow(window->Handle());
            g_discardingFailedWindow = false;
            throw;
        }
    }
    found->second->BringForward();
}

void *OpenWindowHandle(std::string_view window)
{
    const auto found = OpenWindows().find(window);
    return found == OpenWindows().end() ? nullptr : found->second->Handle();
}

void *ControlHandle(std::string_view window, std::string_view control)
{
    const auto found = OpenWindows().find(window);
    return found == OpenWindows().end() ? nullptr : found->second->ControlWindowHandle(control);
}

int RunMessageLoop()
{
    MSG message {};
    int status = 0;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            status = int(message.wParam);
            break;
        }
        if (got < 0)
            break;
        HandleMessage(message);
    }
    return FailureWasHandled() ? kFailureExitStatus : status;
}

bool HandlePendingMessages()
{
    MSG message {};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return false;
        HandleMessage(message);
    }
    return true;
}

}  // namespace vellory::win32

#include "PictureButton.h"

#include "Pictures.h"
#include "Twips.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

namespace vellory::win32 {

namespace {

void PaintPictureButton(HWND button, const char *pictureName, const std::wstring &text, UINT dpi, NMCUSTOMDRAW &draw)
{
    HDC dc = draw.hdc;
    RECT rect = draw.rc;
    const bool pressed = draw.uItemState & CDIS_SELECTED;
    const bool focused = draw.uItemState & CDIS_FOCUS;
    const bool isDefault = (draw.uItemState & CDIS_DEFAULT) || (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_FOCUS)
        || (GetWindowLongW(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;

    // The button's own bevel, themed where a theme is on.
    if (HTHEME theme = OpenThemeData(button, L"BUTTON")) {
        int state = PBS_NORMAL;
        if (pressed)
            state = PBS_PRESSED;
        else if (draw.uItemState & CDIS_HOT)
            state = PBS_HOT;
        else if (isDefault)
            state = PBS_DEFAULTED;
        if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state))
            DrawThemeParentBackground(button, dc, &rect);
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &rect, nullptr);
        RECT content {};
        GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &rect, &content);
        CloseThemeData(theme);
        rect = content;
    } else {
        if (isDefault) {
            FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            InflateRect(&rect, -1, -1);
        }
        DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0));
        InflateRect(&rect, -2, -2);
    }
    const RECT focusRect = rect;
    if (pressed)
        OffsetRect(&rect, 1, 1);

    // Picture centred above the caption; both as one block when they fit.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
    HGDIOBJ previousFont = SelectObject(dc, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    // The caption's line without the internal leading above its letters (room for accents over
    // capitals, which no caption has) but one row: the picture may use those rows, and a banner
    // taller than the room above the caption keeps more of its middle.
    const int leading = std::max(0, int(metrics.tmInternalLeading) - 1);
    const int lineHeight = metrics.tmHeight - leading;
    const Picture *picture = FindPicture(pictureName);
    const int pictureWidth = picture ? Scaled(picture->width, dpi) : 0;
    const int pictureHeight = picture ? Scaled(picture->height, dpi) : 0;
    const int contentHeight = rect.bottom - rect.top;
    RECT caption = rect;
    if (!picture) {
        caption.top = rect.top + (contentHeight - lineHeight) / 2;
    } else if (pictureHeight + lineHeight <= contentHeight) {
        caption.top = rect.top + (contentHeight - pictureHeight - lineHeight) / 2 + pictureHeight;
    } else {
        caption.top = rect.bottom - lineHeight;
    }
    caption.bottom = caption.top + lineHeight;

    if (picture) {
        RECT area {rect.left, rect.top, rect.right, caption.top};
        const int areaHeight = area.bottom - area.top;
        const int top
            = pictureHeight <= areaHeight ? area.bottom - pictureHeight : area.top + (areaHeight - pictureHeight) / 2;
        const int left = area.left + (area.right - area.left - pictureWidth) / 2;
        // Only inside the focus rectangle's line: a banner as wide as the button would otherwise
        // cover the line's gaps, and on a theme the margin inside the bevel.
        UINT ringWidth = 1, ringHeight = 1;
        SystemParametersInfoW(SPI_GETFOCUSBORDERWIDTH, 0, &ringWidth, 0);
        SystemParametersInfoW(SPI_GETFOCUSBORDERHEIGHT, 0, &ringHeight, 0);
        RECT inside = focusRect;
        InflateRect(&inside, -1 - int(std::max(1u, ringWidth)), -1 - int(std::max(1u, ringHeight)));
        IntersectRect(&area, &area, &inside);
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        HDC source = CreateCompatibleDC(dc);
        // Drawn for this screen's pixels, so that nothing is stretched here.
        const Picture *shown = FindPicture(pictureName, pictureWidth, pictureHeight);
        HGDIOBJ previousBitmap = SelectObject(source, static_cast<HBITMAP>(shown->bitmap));
        const BLENDFUNCTION blend {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, left, top, pictureWidth, pictureHeight, source, 0, 0, shown->width, shown->height, blend);
        SelectObject(source, previousBitmap);
        DeleteDC(source);
        RestoreDC(dc, saved);
    }

    // A caption wider than the button is drawn condensed, just enough to fit.
    std::wstring shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    const int room = caption.right - caption.left;
    SIZE needed {};
    GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &needed);
    HFONT condensed = nullptr;
    if (needed.cx > room && needed.cx > 0) {
        LOGFONTW logFont {};
        GetObjectW(font, sizeof(logFont), &logFont);
        for (int width = metrics.tmAveCharWidth * room / needed.cx + 1; width > 0 && !condensed; --width) {
            logFont.lfWidth = width;
            HFONT trial = CreateFontIndirectW(&logFont);
            SelectObject(dc, trial);
            SIZE size {};
            GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &size);
            if (size.cx <= room || width == 1)
                condensed = trial;
            else {
                SelectObject(dc, font);
                DeleteObject(trial);
            }
        }
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT line = caption;
    line.top -= leading;
    DrawTextW(dc, text.c_str(), int(text.size()), &line, DT_CENTER | DT_TOP | DT_SINGLELINE);
    SelectObject(dc, previousFont);
    if (condensed)
        DeleteObject(condensed);

    if (focused) {
        RECT ring = focusRect;
        InflateRect(&ring, -1, -1);
        DrawFocusRect(dc, &ring);
    }
}

}  // namespace

LRESULT DrawPictureButton(HWND button, const char *picture, const std::wstring &text, UINT dpi, NMCUSTOMDRAW &draw)
{
    if (draw.dwDrawStage != CDDS_PREPAINT)
        return CDRF_DODEFAULT;
    PaintPictureButton(button, picture, text, dpi, draw);
    return CDRF_SKIPDEFAULT;
}

}  // namespace vellory::win32

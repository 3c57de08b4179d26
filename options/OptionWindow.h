#pragma once

// What the five option windows share: the window itself (fixed single border, 10080 x 7335
// twips, the shared icon, in the taskbar) and the row below their grid, an uncaptioned
// frame with OK and Cancel. Both buttons only close the window, since every click in it has
// already acted; Cancel is also the window's cancel button (Esc). Neither is a default
// button, so Enter presses only the focused one.

#include "platform/WindowModel.h"

namespace vellory {

// The option window named name, titled caption, with no controls yet.
ui::WindowForm OptionWindowForm(const char *name, const char *caption);

struct OKCancelLayout {
    const char *frameName = "frameOKCancel";
    ui::TwipsBox frame;  // in the window
    int okLeft = 0;      // in the buttons' container
    int okTop = 0;
    int cancelLeft = 0;
    int cancelTop = 0;
    const char *okCaption = " OK";
    const char *font = "Comic Sans MS";  // 8.25 regular
    // The buttons stand on the window in front of the frame, which then only draws a border.
    bool buttonsOnWindow = false;
    // Which of the two comes first in the keyboard order, at its start; the other follows.
    bool okFirst = false;
};

// Adds the frame and the two buttons (1215 x 495 twips, of the graphical kind without a
// picture) and their handlers.
void AddOKCancel(ui::WindowDefinition &window, const OKCancelLayout &layout);

// The picture buttons of the grids: 1700 x 650 twips, "Comic Sans MS" 8.25 bold.
inline constexpr int kPictureButtonWidth = 1700;
inline constexpr int kPictureButtonHeight = 650;
inline constexpr ui::Font kPictureButtonFont {"Comic Sans MS", 8.25, true};

}  // namespace vellory

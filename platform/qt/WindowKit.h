#pragma once

// The handful of things every window of the program does the same way: its border and
// buttons in the title bar, its client size in twips, centring, the cancel
// button, and controls placed at twips positions.

#include "platform/WindowModel.h"

#include <QString>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace vellory::qt {

class PictureButton;

// Window managers offer no frame without a title bar, so the program draws that one itself:
// a raised dialog frame of this many pixels around the client area, as Windows draws it.
inline constexpr int kDialogFramePixels = 3;

// Gives the window its name, title, border and client size, and centres it on the screen. The
// dialog borders keep the window out of the taskbar; the other two put it there.
void SetupWindow(QWidget *window, const char *objectName, const QString &title, ui::Border border,
    int clientWidthTwips, int clientHeightTwips);

void CenterOnScreen(QWidget *window);

// The client area of a window without title bar, inside the dialog frame, where its controls
// stand; and the frame itself, painted along the window's edges.
QWidget *AddClientInsideDialogFrame(QWidget *window);
void PaintDialogFrame(QWidget *window);

// Esc anywhere in the window clicks the button.
void SetCancelButton(QWidget *window, QAbstractButton *button);

QGroupBox *AddFrame(
    QWidget *parent, const char *objectName, const QString &caption, int left, int top, int width, int height);
QLabel *AddLabel(
    QWidget *parent, const char *objectName, const QString &text, int left, int top, int width, int height);
QPushButton *AddCommandButton(
    QWidget *parent, const char *objectName, const QString &caption, int left, int top, int width, int height);
PictureButton *AddPictureButton(QWidget *parent, const char *objectName, const QString &caption, const QString &toolTip,
    int left, int top, int width, int height);

// Sizes a label to its text. A right-aligned label keeps its right edge and grows to the
// left; any other keeps its left edge.
void SizeLabelToText(QLabel *label);

}  // namespace vellory::qt

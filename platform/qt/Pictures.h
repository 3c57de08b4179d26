#pragma once

// The program's pictures, built in as resources under the names the window tables use
// ("sites/BibleGateway", "icons/window"), decoded once and kept while the toolkit's pixmap
// cache holds them.

#include <QIcon>
#include <QPixmap>
#include <QSize>

class QWidget;

namespace vellory::qt {

// The picture of that name with, where a screen scales by more than one, its drawing at twice
// the pixels; an empty icon when there is no such picture.
QIcon Pictures(const char *name);

// The picture's size on the screen: that of its single drawing.
QSize PictureSize(const char *name);

// The one of the two drawings that suits the widget's screen, marked with its pixel ratio so
// that it keeps the size of the single one on the screen.
QPixmap Picture(const char *name, const QWidget *widget);

}  // namespace vellory::qt

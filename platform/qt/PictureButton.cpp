#include "PictureButton.h"

#include <QKeyEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace vellory::qt {

PictureButton::PictureButton(QWidget *parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(false);
}

void PictureButton::setPicture(const QIcon &picture, const QSize &size)
{
    setIcon(picture);
    // Pictures are shown at their own size; the button never scales them, it only takes the
    // drawing at twice the pixels where the screen has them.
    setIconSize(size);
    setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    // Return, or Enter on the numeric keypad, which always comes with the keypad modifier;
    // any other modifier held with them is not a press.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

QFont PictureButton::CaptionFont() const
{
    // A caption wider than the button is drawn condensed, just enough to fit, rather than
    // cut at both ends.
    QFont font = this->font();
    const int room = captionRect().width();
    QString shown = text();
    shown.remove(QLatin1Char('&'));
    const int needed = QFontMetrics(font).horizontalAdvance(shown);
    if (needed <= room || needed == 0)
        return font;
    // The widest that fits. Glyph widths round to whole pixels, so the width does not follow
    // the stretch evenly: try each step down from the full width.
    int stretch = 99;
    for (; stretch > 1; --stretch) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(shown) <= room)
            break;
    }
    return font;
}

QRect PictureButton::contentRect() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    return rect().adjusted(frame, frame, -frame, -frame);
}

QRect PictureButton::captionRect() const
{
    const QRect content = contentRect();
    const int lineHeight = fontMetrics().height();
    const int pictureHeight = iconSize().height();
    if (pictureHeight + lineHeight <= content.height()) {
        // Both fit: picture and caption as one block, centred.
        const int top = content.top() + (content.height() - pictureHeight - lineHeight) / 2;
        return QRect(content.left(), top + pictureHeight, content.width(), lineHeight);
    }
    return QRect(content.left(), content.bottom() + 1 - lineHeight, content.width(), lineHeight);
}

QRect PictureButton::focusRect() const
{
    // Where the style draws a tool button's focus frame, with the bevel.
    return rect().adjusted(3, 3, -3, -3);
}

QRect PictureButton::pictureArea() const
{
    const QRect content = contentRect();
    const QRect room(content.left(), content.top(), content.width(), captionRect().top() - content.top());
    // The frame's line runs one pixel inside its rectangle: the picture stays inside that line,
    // so a banner as wide as the button leaves the bevel and the focus frame whole.
    return room.intersected(focusRect().adjusted(2, 2, -2, -2));
}

QRect PictureButton::pictureRect() const
{
    const QRect area = pictureArea();
    const QSize size = iconSize();
    // Bottom-aligned on the caption when it fits, centred in the room left when it does not.
    const int top = size.height() <= area.height() ? area.bottom() + 1 - size.height()
                                                   : area.top() + (area.height() - size.height()) / 2;
    return QRect(area.left() + (area.width() - size.width()) / 2, top, size.width(), size.height());
}

void PictureButton::paintEvent(QPaintEvent *event)
{
    if (toolButtonStyle() != Qt::ToolButtonTextUnderIcon) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The bevel and focus frame from the style; picture and caption are placed here, the
    // picture inside the focus frame's line (pictureArea), as the frame tints what it holds.
    QStyleOptionToolButton bevel = option;
    bevel.text.clear();
    bevel.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, bevel);

    QPoint shift;
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        shift = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    painter.save();
    painter.setClipRect(pictureArea().translated(shift));
    painter.drawPixmap(pictureRect().topLeft() + shift, icon().pixmap(iconSize(), devicePixelRatio(), mode));
    painter.restore();
    painter.setFont(CaptionFont());
    painter.drawItemText(captionRect().translated(shift), Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic,
        palette(), isEnabled(), text(), QPalette::ButtonText);
}

}  // namespace vellory::qt

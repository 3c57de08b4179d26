#include "Frame.h"

#include <QPainter>
#include <QStyle>

namespace vellory::qt {

namespace {

// The caption starts this far in from the frame's left edge, with a small gap either side.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionGap = 2;

}  // namespace

Frame::Frame(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
}

int Frame::borderTop() const
{
    return title().isEmpty() ? 0 : fontMetrics().height() / 2;
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int top = borderTop();
    const QRect border(0, top, width() - 2, height() - top - 2);
    // Etched: a dark line with a light one one pixel below and to the right.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.translated(1, 1));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(border);

    if (title().isEmpty())
        return;
    const QRect caption
        = style()->itemTextRect(fontMetrics(), QRect(kCaptionIndent, 0, width(), fontMetrics().height()),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, isEnabled(), title());
    painter.fillRect(caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0), palette().color(QPalette::Window));
    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
        isEnabled(), title(), QPalette::WindowText);
}

}  // namespace vellory::qt

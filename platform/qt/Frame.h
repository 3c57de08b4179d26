#pragma once

#include <QGroupBox>

namespace vellory::qt {

// A frame drawn the classic way: an etched border whose top line runs through the middle of
// the caption, so that controls placed just below the caption stay clear of the line. The
// usual style puts the line under the whole caption, where the top row of a tight grid
// covers it.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(const QString &caption, QWidget *parent = nullptr);

    // Where the border's top line runs, in pixels from the frame's top.
    int borderTop() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace vellory::qt

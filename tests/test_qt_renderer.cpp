// What the Qt renderer draws beyond the tables' own facts: classic frames, captions that
// fit their buttons, three dots that stay three, minimised windows that come back, and a
// message box that hands the keyboard back to its own window.

#include "platform/qt/Frame.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/QtUserInterface.h"
#include "platform/qt/QtWindow.h"
#include "support/GuiTest.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using namespace vellory;
using namespace vellory::qt;
using namespace vellory::test;

namespace {

// How many separate runs of ink a row of the picture crosses.
int InkRuns(const QImage &image, int y)
{
    int runs = 0;
    bool inInk = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool ink = qGray(image.pixel(x, y)) < 160;
        if (ink && !inInk)
            ++runs;
        inInk = ink;
    }
    return runs;
}

}  // namespace

class TestQtRenderer : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<GuiFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // The top line runs through the caption's middle, and the grid's top row stays below it,
    // so the line shows all along the frame right of its caption.
    void frameLineRunsThroughTheCaption()
    {
        QWidget *window = ShowProgramWindow("frmDesktopBackground");
        auto *frame = window->findChild<Frame *>(QStringLiteral("frmDesktopBackground"));
        QVERIFY(frame);
        const int line = frame->borderTop();
        QCOMPARE(line, frame->fontMetrics().height() / 2);
        for (QAbstractButton *button : frame->findChildren<QAbstractButton *>())
            QVERIFY2(button->y() > line + 1, qPrintable(button->objectName()));

        const QImage image = frame->grab().toImage();
        const QColor border = frame->palette().color(QPalette::Mid);
        const int captionEnd = 8 + frame->fontMetrics().horizontalAdvance(frame->title()) + 4;
        for (int x = captionEnd; x < frame->width() - 4; x += 7)
            QCOMPARE(QColor(image.pixel(x, line)).rgb(), border.rgb());
    }

    void captionsFitTheirButtons_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("condensed");
        QTest::newRow("wider than its button") << "EastonsBibleDictionary" << true;
        QTest::newRow("fits") << "BibleGateway" << false;
    }

    // A caption wider than its button is condensed just enough to fit, not cut at both ends.
    void captionsFitTheirButtons()
    {
        QFETCH(QString, site);
        QFETCH(bool, condensed);
        QWidget *window = ShowProgramWindow("frmDesktopShortcuts");
        auto *button = window->findChild<PictureButton *>(site);
        QVERIFY(button);
        const QFont font = button->CaptionFont();
        const int room = button->captionRect().width();
        const QString caption = button->text();
        QVERIFY(QFontMetrics(font).horizontalAdvance(caption) <= room);
        if (!condensed) {
            QCOMPARE(font, button->font());
            return;
        }
        QVERIFY(QFontMetrics(button->font()).horizontalAdvance(caption) > room);
        QVERIFY(font.stretch() > 50 && font.stretch() < 100);
        // Just enough: one step wider no longer fits.
        QFont wider = font;
        wider.setStretch(font.stretch() + 1);
        QVERIFY(QFontMetrics(wider).horizontalAdvance(caption) > room);
    }

    void pictureStaysInsideBevelAndFocusFrame_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("site banner") << "frmDesktopShortcuts"
                                     << "Crosswalk";
        QTest::newRow("wallpaper thumbnail") << "frmDesktopBackground"
                                             << "GotJesus";
    }

    // A picture as wide as its button, and taller than the room above the caption, leaves the
    // bevel and the focus frame whole: none of the outer five rings of pixels (the bevel, the
    // gap and the focus frame's line, four pixels in) holds its colour, and it reaches the
    // pixel just inside the focus frame.
    void pictureStaysInsideBevelAndFocusFrame()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QWidget *shown = ShowProgramWindow(window.toStdString());
        QVERIFY(QTest::qWaitForWindowActive(shown));
        auto *target = shown->findChild<PictureButton *>(button);
        QVERIFY2(target, qPrintable(button));
        const QColor solid(255, 0, 255);
        QPixmap picture(target->width(), 40);
        picture.fill(solid);
        target->setPicture(QIcon(picture), picture.size());

        // The focus frame shows once the keyboard has moved the focus.
        const QImage unfocused = target->grab().toImage();
        for (int i = 0; i < 30 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        const QImage image = target->grab().toImage();
        QCOMPARE(image.size(), target->size());

        const int w = image.width(), h = image.height();
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                const int inset = std::min({x, y, w - 1 - x, h - 1 - y});
                if (inset <= 4 && QColor(image.pixel(x, y)) == solid)
                    QFAIL(qPrintable(QStringLiteral("the picture covers %1,%2, %3 pixels in").arg(x).arg(y).arg(inset)));
            }
        // The focus frame's left line shows beside the picture, and the picture starts just inside it.
        const int row = target->pictureArea().center().y();
        QVERIFY(image.pixel(4, row) != unfocused.pixel(4, row));
        QCOMPARE(QColor(image.pixel(5, row)), solid);
        QCOMPARE(QColor(image.pixel(w - 6, row)), solid);
        QCOMPARE(QColor(image.pixel(w / 2, 5)), solid);
    }

    // "System Info..." at 8.25 pt keeps its three dots apart.
    void threeDotsStayThree()
    {
        QWidget *window = ShowProgramWindow("frmAbout");
        auto *button = window->findChild<QPushButton *>(QStringLiteral("cmdSysInfo"));
        QVERIFY(button);
        const QFontMetrics metrics(button->font());
        QImage image(metrics.horizontalAdvance(QStringLiteral("...")) + 8, metrics.height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(button->font());
        painter.setPen(Qt::black);
        painter.drawText(4, metrics.ascent(), QStringLiteral("..."));
        painter.end();
        int most = 0;
        for (int y = 0; y < image.height(); ++y)
            most = std::max(most, InkRuns(image, y));
        QCOMPARE(most, 3);
    }

    // Its own command brings a minimised window back.
    void minimisedWindowComesBack()
    {
        QWidget *about = ShowProgramWindow("frmAbout");
        QVERIFY(QTest::qWaitForWindowExposed(about));
        about->showMinimized();
        QTRY_VERIFY(about->isMinimized());
        QCOMPARE(ShowProgramWindow("frmAbout"), about);
        QTRY_VERIFY(!about->isMinimized());
        QVERIFY(about->isVisible());
    }

    // The box belongs to the window that was active, and the keyboard goes back to it: Esc
    // then closes that window, not the main window behind it.
    void messageBoxReturnsTheKeyboardToItsWindow()
    {
        QWidget *form = ShowProgramWindow("Form1");
        QVERIFY(QTest::qWaitForWindowActive(form));
        QWidget *about = ShowProgramWindow("frmAbout");
        QVERIFY(QTest::qWaitForWindowActive(about));

        QPointer<QWidget> owner;
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || seen)
                return;
            seen = true;
            owner = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });
        QTimer::singleShot(5000, [&] {
            if (auto *box = QApplication::activeModalWidget())
                box->close();
        });
        poll.start();
        QtUserInterface().ShowMessageBox("Vellory Christian Edition", "System Information Is Unavailable At This Time");
        poll.stop();

        QVERIFY(seen);
        QCOMPARE(owner.data(), about);
        QTRY_COMPARE(QApplication::activeWindow(), about);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!OpenProgramWindow("frmAbout"));
        QVERIFY(OpenProgramWindow("Form1"));
    }
};

VELLORY_GUI_TEST_MAIN(TestQtRenderer)
#include "test_qt_renderer.moc"

// The windows on a screen that scales by two: every picture is the drawing made at twice the
// pixels, shown at the size of its single drawing, never the single drawing blown up. The
// whole test runs at that scale (its main sets it before the application starts).

#include "platform/qt/PictureButton.h"
#include "platform/qt/QtWindow.h"
#include "support/GuiTest.h"

#include <QLabel>

using namespace vellory;
using namespace vellory::qt;
using namespace vellory::test;

namespace {

// The largest difference of any colour channel, or -1 when the sizes differ.
int LargestDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return -1;
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

}  // namespace

class TestDoublePixels : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> m_fixture;

private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }
    void init() { m_fixture = std::make_unique<GuiFixture>(); }
    void cleanup()
    {
        CloseAllWindows();
        m_fixture.reset();
    }

    // What a button shows of its picture, pixel for pixel, is that part of the drawing at twice
    // the pixels. Rows: a banner that fits, one taller than the room above the caption, a
    // wallpaper thumbnail, and the narrow one.
    void buttonShowsTheDoubleDrawing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picture");
        QTest::newRow("short banner") << "frmStartMenu"
                                      << "BibleGateway"
                                      << ":/sites/BibleGateway@2x";
        QTest::newRow("tall banner") << "frmHomePage"
                                     << "SermonSearch"
                                     << ":/sites/SermonSearch@2x";
        QTest::newRow("thumbnail") << "frmDesktopBackground"
                                   << "GotJesus"
                                   << ":/backgrounds/GotJesus@2x";
        QTest::newRow("narrow thumbnail") << "frmDesktopBackground"
                                          << "BannerOverMe"
                                          << ":/backgrounds/BannerOverMe@2x";
    }
    void buttonShowsTheDoubleDrawing()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, picture);
        QWidget *shown = ShowProgramWindow(window.toStdString());
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        auto *target = shown->findChild<PictureButton *>(button);
        QVERIFY2(target, qPrintable(button));

        const QImage drawing(picture);
        QVERIFY2(!drawing.isNull(), qPrintable(picture));
        QCOMPARE(drawing.size(), target->iconSize() * 2);
        const QImage grabbed = target->grab().toImage();
        QCOMPARE(grabbed.size(), target->size() * 2);

        // The visible part of the picture, in the button's and in the picture's own pixels.
        const QRect visible = target->pictureRect().intersected(target->pictureArea());
        const QRect inButton(visible.topLeft() * 2, visible.size() * 2);
        const QRect inPicture(inButton.translated(-target->pictureRect().topLeft() * 2));
        QVERIFY(!visible.isEmpty());
        QCOMPARE(LargestDifference(grabbed.copy(inButton), drawing.copy(inPicture)), 0);
    }

    // The splash logo fills its box from the drawing at twice the pixels, and the windows' icon
    // holds the icon drawn at twice its size.
    void splashLogoAndIconTakeTheDoubleDrawing()
    {
        QWidget *splash = ShowProgramWindow("frmSplash");
        auto *logo = splash->findChild<QLabel *>("imgLogo");
        QVERIFY(logo);
        QCOMPARE(logo->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(LargestDifference(logo->pixmap().toImage(), QImage(QStringLiteral(":/splash/logo@2x"))), 0);

        const QPixmap icon = splash->windowIcon().pixmap(QSize(32, 32), 2.0);
        QCOMPARE(icon.size(), QSize(64, 64));
        QCOMPARE(LargestDifference(icon.toImage(), QImage(QStringLiteral(":/icons/window@2x"))), 0);
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    vellory::qt::VelloryApplication app(argc, argv);
    vellory::ui::InstallWindowDefinitions(vellory::ui::WindowDefinitions());
    TestDoublePixels test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_double_pixels.moc"

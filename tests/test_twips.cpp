// Twips to pixels: the windows are laid out in twips, 1440 to the inch, and shown at 96
// pixels to the inch, so 15 twips make a pixel and every size is rounded to the nearest one.

#include "platform/qt/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace vellory;
using namespace vellory::qt;

class TestTwips : public QObject {
    Q_OBJECT

private slots:
    void twips_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        // Worked out by hand: twips / 15, to the nearest whole pixel (no value lies half-way).
        // clang-format off
        const int rows[][2] = {
            {0, 0},
            {7, 0},          // 0.47: down
            {8, 1},          // 0.53: up
            {15, 1},
            {22, 1},         // 1.47
            {23, 2},         // 1.53
            {90, 6},
            {105, 7},
            {495, 33},
            {650, 43},       // 43.33: a picture button's height
            {1215, 81},
            {1700, 113},     // 113.33: a picture button's width
            {2445, 163},
            {4335, 289},
            {4433, 296},     // 295.53: the main window's browser frame
            {5654, 377},     // 376.93: the end of the About window's lines
            {7335, 489},     // an option window's client area
            {10080, 672},
        };
        // clang-format on
        for (const auto &[twips, pixels] : rows)
            QTest::addRow("%d", twips) << twips << pixels;
    }

    // Each of the helpers rounds every value on its own, the same way.
    void twips()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(Twips(twips), pixels);
        QCOMPARE(TwipsSize(twips, 0), QSize(pixels, 0));
        QCOMPARE(TwipsSize(0, twips), QSize(0, pixels));
        QCOMPARE(TwipsPoint(twips, 0), QPoint(pixels, 0));
        QCOMPARE(TwipsPoint(0, twips), QPoint(0, pixels));
        QCOMPARE(TwipsRect(twips, 0, 0, 0), QRect(pixels, 0, 0, 0));
        QCOMPARE(TwipsRect(0, twips, 0, 0), QRect(0, pixels, 0, 0));
        QCOMPARE(TwipsRect(0, 0, twips, 0), QRect(0, 0, pixels, 0));
        QCOMPARE(TwipsRect(0, 0, 0, twips), QRect(0, 0, 0, pixels));
    }

    // The pixels are the toolkit's device-independent ones, 96 to the inch; on the test
    // screen they are also the device's own.
    void aPixelIsANinetySixthOfAnInch()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QCOMPARE(screen->logicalDotsPerInchX(), 96.0);
        QCOMPARE(screen->logicalDotsPerInchY(), 96.0);
        QCOMPARE(screen->devicePixelRatio(), 1.0);
        QCOMPARE(TwipsSize(1440, 1440), QSize(96, 96));
    }
};

QTEST_MAIN(TestTwips)
#include "test_twips.moc"

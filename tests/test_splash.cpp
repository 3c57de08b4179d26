#include "app/Form1.h"
#include "app/frmSplash.h"
#include "platform/qt/QtWindow.h"
#include "platform/qt/Twips.h"
#include "support/GuiTest.h"
#include "support/WindowChecks.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPalette>

using namespace vellory;
using namespace vellory::qt;
using namespace vellory::test;

class TestSplash : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> m_fixture;
    QWidget *m_splash = nullptr;

private slots:
    void init()
    {
        m_fixture = std::make_unique<GuiFixture>();
        m_splash = ShowProgramWindow("frmSplash");
        QVERIFY(QTest::qWaitForWindowActive(m_splash));
    }

    void cleanup() { m_fixture.reset(); }

    void windowHasNoTitleBarAndFixedCentredClientArea()
    {
        // Tool windows stay out of the taskbar; the window manager draws nothing around it.
        VerifyWindowKind(m_splash,
            {.clientTwips = {7380, 4245},
                .fixedSize = true,
                .type = Qt::Tool,
                .with = Qt::FramelessWindowHint,
                .centring = Centring::Client,
                .centreSlack = 1});
    }

    // The window draws a fixed dialog frame itself, as Windows draws one: 3 pixels wide, light
    // lines on the top and left, shadows on the bottom and right, then a line of the window's own
    // colour; inside it the client area of 7380 x 4245 twips.
    void dialogFrameAroundTheClientArea_data()
    {
        QTest::addColumn<QPoint>("at");  // a negative number counts from the right or the bottom edge
        QTest::addColumn<int>("role");
        const struct {
            const char *where;
            QPoint at;
            QPalette::ColorRole role;
        } rows[] = {
            {"outer line, top left corner", {0, 0}, QPalette::Light},
            {"outer line, top edge", {200, 0}, QPalette::Light},
            {"outer line, left edge", {0, 140}, QPalette::Light},
            {"outer line, bottom right corner", {-1, -1}, QPalette::Shadow},
            {"outer line, bottom edge", {200, -1}, QPalette::Shadow},
            {"outer line, right edge", {-1, 140}, QPalette::Shadow},
            {"inner line, top edge", {200, 1}, QPalette::Midlight},
            {"inner line, left edge", {1, 140}, QPalette::Midlight},
            {"inner line, bottom edge", {200, -2}, QPalette::Dark},
            {"inner line, right edge", {-2, 140}, QPalette::Dark},
            {"third line, top edge", {200, 2}, QPalette::Window},
            {"third line, left edge", {2, 140}, QPalette::Window},
            {"third line, bottom edge", {200, -3}, QPalette::Window},
            {"third line, right edge", {-3, 140}, QPalette::Window},
        };
        for (const auto &row : rows)
            QTest::newRow(row.where) << row.at << int(row.role);
    }

    void dialogFrameAroundTheClientArea()
    {
        QFETCH(QPoint, at);
        QFETCH(int, role);
        auto *client = m_splash->findChild<QWidget *>(QStringLiteral("client"), Qt::FindDirectChildrenOnly);
        QVERIFY(client);
        QCOMPARE(client->geometry(), QRect(3, 3, 492, 283));
        QCOMPARE(m_splash->size(), QSize(498, 289));
        const QImage shot = m_splash->grab().toImage();
        const QPoint pixel(at.x() < 0 ? shot.width() + at.x() : at.x(), at.y() < 0 ? shot.height() + at.y() : at.y());
        const QColor expected = m_splash->palette().color(QPalette::ColorRole(role));
        QCOMPARE(QColor(shot.pixel(pixel)).name(), expected.name());
        // The lines differ from the window's colour, so that the edge shows on a light desktop.
        if (role != QPalette::Window)
            QVERIFY(expected != m_splash->palette().color(QPalette::Window));
    }

    // What the window takes from the program when it loads; the rest of its layout is checked
    // with all windows' in test_window_facts.cpp.
    void productNameAndVersionFromTheProgram()
    {
        QCOMPARE(m_splash->findChild<QLabel *>("lblProductName")->text(), QStringLiteral("Vellory Christian Edition"));
        QCOMPARE(m_splash->findChild<QLabel *>("lblVersion")->text(), QStringLiteral("Version 1.0.0"));
    }

    void logoIsStretchedIntoItsBox()
    {
        auto *logo = m_splash->findChild<QLabel *>("imgLogo");
        QVERIFY(!logo->pixmap().isNull());
        QVERIFY(logo->hasScaledContents());
    }

    void versionEndsWhereThePlatformNameEnds()
    {
        auto *platform = m_splash->findChild<QLabel *>("lblPlatform");
        auto *version = m_splash->findChild<QLabel *>("lblVersion");
        QCOMPARE(platform->geometry().right() + 1, Twips(6855));
        QCOMPARE(version->geometry().right() + 1, Twips(6855));
        // The whole text fits: the label grew to the left for it.
        QVERIFY(version->width() >= version->fontMetrics().horizontalAdvance(version->text()));
    }

    // OK clicked, or pressed from the keyboard: Esc as the cancel button, Space, Enter and the
    // keypad's Enter on the focused button.
    void okOpensTheMainWindow_data()
    {
        QTest::addColumn<int>("key");  // 0: a click
        QTest::addColumn<int>("modifiers");
        QTest::newRow("OK clicked") << 0 << int(Qt::NoModifier);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void okOpensTheMainWindow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const bool ended = ProgramEndsAfter([this, key, modifiers] {
            if (key)
                QTest::keyClick(m_splash->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            else
                QTest::mouseClick(m_splash->findChild<QAbstractButton *>("btnOK"), Qt::LeftButton);
        });
        QVERIFY(!ended);
        QVERIFY(!OpenProgramWindow("frmSplash"));
        QVERIFY(OpenProgramWindow("Form1"));
        QVERIFY(OpenProgramWindow("Form1")->isVisible());
    }

    void typedCharacterClosesSplashAndEndsTheProgram_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("digit") << int(Qt::Key_7) << "7";
        QTest::newRow("letter o without Alt") << int(Qt::Key_O) << "o";
        QTest::newRow("punctuation") << int(Qt::Key_Period) << ".";
    }

    void typedCharacterClosesSplashAndEndsTheProgram()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        // Key preview: the character reaches the window although OK has the focus.
        QVERIFY(m_splash->findChild<QAbstractButton *>("btnOK")->hasFocus());
        QVERIFY(ProgramEndsAfter(
            [key, text] {
                QTest::sendKeyEvent(
                    QTest::KeyAction::Click, QApplication::focusWidget(), Qt::Key(key), text, Qt::NoModifier);
            },
            5000));
        QVERIFY(!OpenProgramWindow("frmSplash"));
        QVERIFY(!OpenProgramWindow("Form1"));
    }

    // Keys that type no character leave the splash open and the focus on OK, where Enter then
    // still presses it. The keypad's keys come with the keypad modifier, as a keyboard sends them.
    void keysThatTypeNothingDoNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const struct {
            const char *name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } rows[] = {
            {"Left", Qt::Key_Left, Qt::NoModifier},
            {"Right", Qt::Key_Right, Qt::NoModifier},
            {"Up", Qt::Key_Up, Qt::NoModifier},
            {"Down", Qt::Key_Down, Qt::NoModifier},
            {"keypad Left", Qt::Key_Left, Qt::KeypadModifier},
            {"keypad Right", Qt::Key_Right, Qt::KeypadModifier},
            {"keypad Up", Qt::Key_Up, Qt::KeypadModifier},
            {"keypad Down", Qt::Key_Down, Qt::KeypadModifier},
            {"Tab", Qt::Key_Tab, Qt::NoModifier},
            {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
            {"F1", Qt::Key_F1, Qt::NoModifier},
            {"Shift", Qt::Key_Shift, Qt::NoModifier},
        };
        for (const auto &row : rows)
            QTest::newRow(row.name) << int(row.key) << int(row.modifiers);
    }

    void keysThatTypeNothingDoNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget *ok = m_splash->findChild<QAbstractButton *>("btnOK");
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(m_splash->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        QVERIFY(OpenProgramWindow("frmSplash"));
        QVERIFY(OpenProgramWindow("frmSplash")->isVisible());
        QVERIFY(!OpenProgramWindow("Form1"));
        QCOMPARE(QApplication::focusWidget(), ok);
        QVERIFY(!ProgramEndsAfter([this] { QTest::keyClick(m_splash->windowHandle(), Qt::Key_Return); }));
        QVERIFY(!OpenProgramWindow("frmSplash"));
        QVERIFY(OpenProgramWindow("Form1"));
    }
};

VELLORY_GUI_TEST_MAIN(TestSplash)
#include "test_splash.moc"

#include "app/Form1.h"
#include "app/frmSplash.h"
#include "platform/qt/QtWindow.h"
#include "platform/qt/Twips.h"
#include "support/GuiTest.h"
#include "support/WindowChecks.h"

#include <QAbstractButton>
#include <QLabel>

using namespace vellory;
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
        // Tool windows stay out of the taskbar.
        VerifyWindowKind(m_splash,
            {.clientTwips = {7380, 4245},
                .fixedSize = true,
                .type = Qt::Tool,
                .with = Qt::FramelessWindowHint,
                .centring = Centring::Client,
                .centreSlack = 1});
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

    void okAndEscapeOpenTheMainWindow_data()
    {
        QTest::addColumn<bool>("useEscape");
        QTest::newRow("OK clicked") << false;
        QTest::newRow("Esc") << true;
    }

    void okAndEscapeOpenTheMainWindow()
    {
        QFETCH(bool, useEscape);
        const bool ended = ProgramEndsAfter([this, useEscape] {
            if (useEscape)
                QTest::keyClick(m_splash, Qt::Key_Escape);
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

    void keysThatTypeNothingDoNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Left") << int(Qt::Key_Left);
        QTest::newRow("F1") << int(Qt::Key_F1);
        QTest::newRow("Shift") << int(Qt::Key_Shift);
    }

    void keysThatTypeNothingDoNothing()
    {
        QFETCH(int, key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCoreApplication::processEvents();
        QVERIFY(OpenProgramWindow("frmSplash"));
        QVERIFY(OpenProgramWindow("frmSplash")->isVisible());
        QVERIFY(!OpenProgramWindow("Form1"));
    }
};

VELLORY_GUI_TEST_MAIN(TestSplash)
#include "test_splash.moc"

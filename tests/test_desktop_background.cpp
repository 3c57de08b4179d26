// The Desktop Background window: its keys, and what a click on a picture hands to the wallpaper
// setting (recorded by the Linux backend as "Wallpaper" in the store). Its layout (every
// control's place, caption, font, tooltip, thumbnail and keyboard order) is checked with all
// windows' in test_window_facts.cpp.

#include "background/frmDesktopBackground.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/QtWindow.h"
#include "support/GuiTest.h"
#include "support/WindowChecks.h"

#include <QDir>

using namespace vellory;
using namespace vellory::qt;
using namespace vellory::test;

namespace {

// The current user's root, by the registry's own handle number.
constexpr RegKey kCurrentUser = 0x80000001;  // HKEY_CURRENT_USER

const QString kFolder = QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds\\");

// Down the columns, as the table of pictures lists them: every picture once.
const QStringList kPictureOrder = {
    "Abraham",
    "Armor",
    "Attitude",
    "BannerOverMe",
    "Beginning",
    "Calvary",
    "Christian",
    "Daniel",
    "Easter1",
    "Easter",
    "Fishers",
    "Flags",
    "Freedom",
    "GotJesus",
    "Hammer",
    "Heavens",
    "Knowledge",
    "Nativity",
    "NOTW",
    "Restart",
    "Sky",
    "Stars",
    "Waters",
    "World",
};

}  // namespace

class TestDesktopBackground : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> m_fixture;
    QWidget *m_window = nullptr;

    PictureButton *button(const QString &name) { return m_window->findChild<PictureButton *>(name); }

    QString wallpaper()
    {
        const StoredValue value
            = ReadStoredValue(m_fixture->platform(), kCurrentUser, "Control Panel\\Desktop", "Wallpaper");
        return value.found ? QString::fromStdString(value.data) : QString();
    }

    void click(const QString &name) { Click<PictureButton>(m_window, name); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<GuiFixture>();
        m_window = ShowProgramWindow("frmDesktopBackground");
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void cleanup() { m_fixture.reset(); }

    void window()
    {
        VerifyWindowKind(m_window,
            {.objectName = "frmDesktopBackground",
                .title = "Desktop Background",
                .clientTwips = {10080, 7335},
                .fixedSize = true,
                .type = Qt::Window,  // its own taskbar button
                .with = Qt::WindowCloseButtonHint,
                .without = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint,
                .iconPixels = 32,
                .centring = Centring::Client,
                .centreSlack = kFrameMargins});
    }

    void everyCaptionKeepsAWholeLine() { VerifyCaptionsKeepAWholeLine(m_window); }

    void thereAre26Buttons() { QCOMPARE(m_window->findChildren<PictureButton *>().size(), 26); }

    void eachPictureHandsItsOwnPath_data()
    {
        QTest::addColumn<QString>("key");
        for (const QString &key : kPictureOrder)
            QTest::newRow(qPrintable(key)) << key;
    }

    void eachPictureHandsItsOwnPath()
    {
        QFETCH(QString, key);
        click(key);
        QCOMPARE(wallpaper(), kFolder + key + ".bmp");
        QVERIFY(m_window->isVisible());
        VerifyNothingShown(*m_fixture);
    }

    void captionBlanksAreNotInTheFileName_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("path");
        QTest::newRow("Easter 1") << "Easter 1"
                                  << "C:\\share\\Vellory\\Christian\\backgrounds\\Easter1.bmp";
        QTest::newRow("Got Jesus") << "Got Jesus"
                                   << "C:\\share\\Vellory\\Christian\\backgrounds\\GotJesus.bmp";
        QTest::newRow("Banner Over Me") << "Banner Over Me"
                                        << "C:\\share\\Vellory\\Christian\\backgrounds\\BannerOverMe.bmp";
    }

    void captionBlanksAreNotInTheFileName()
    {
        QFETCH(QString, caption);
        QFETCH(QString, path);
        PictureButton *found = nullptr;
        for (PictureButton *candidate : m_window->findChildren<PictureButton *>())
            if (candidate->text() == caption)
                found = candidate;
        QVERIFY(found);
        QTest::mouseClick(found, Qt::LeftButton);
        QCOMPARE(wallpaper(), path);
    }

    void theLastClickWinsAndCancelKeepsIt()
    {
        click("Calvary");
        click("Stars");
        QCOMPARE(wallpaper(), kFolder + "Stars.bmp");
        click("Stars");
        QCOMPARE(wallpaper(), kFolder + "Stars.bmp");
        click("btnCancel");
        QTRY_VERIFY(!OpenProgramWindow("frmDesktopBackground"));
        QCOMPARE(wallpaper(), kFolder + "Stars.bmp");
        VerifyNothingShown(*m_fixture);
    }

    void theFilesAreNeverTouched()
    {
        QTemporaryDir current;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(current.path()));
        for (const QString &key : kPictureOrder)
            click(key);
        QDir::setCurrent(previous);
        QCOMPARE(QDir(current.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(wallpaper(), kFolder + "World.bmp");
        QVERIFY(m_window->isVisible());
        VerifyNothingShown(*m_fixture);
    }

    void escClosesWhateverHasTheFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("Cancel") << "btnCancel";
        QTest::newRow("OK") << "btnOK";
        QTest::newRow("a picture") << "Heavens";
        QTest::newRow("the last picture") << "World";
    }

    void escClosesWhateverHasTheFocus()
    {
        QFETCH(QString, focus);
        FocusAndPress(button(focus), Qt::Key_Escape);
        QTRY_VERIFY(!OpenProgramWindow("frmDesktopBackground"));
        QVERIFY(wallpaper().isEmpty());
    }

    void enterPressesTheFocusedButton_data()
    {
        AddOptionWindowEnterRows("a picture", "Nativity", "C:\\share\\Vellory\\Christian\\backgrounds\\Nativity.bmp");
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(bool, closes);
        QFETCH(QString, stored);
        QFETCH(int, enter);
        if (!focus.isEmpty())
            button(focus)->setFocus();
        PressKey(QApplication::focusWidget(), Qt::Key(enter));
        if (closes)
            QTRY_VERIFY(!OpenProgramWindow("frmDesktopBackground"));
        else
            QVERIFY(m_window->isVisible());
        QCOMPARE(wallpaper(), stored);
    }

    void okCancelAndTheCloseBoxOnlyClose_data() { AddOKCancelAndCloseBoxRows(); }

    void okCancelAndTheCloseBoxOnlyClose()
    {
        QFETCH(QString, how);
        click("Fishers");
        if (how.isEmpty())
            m_window->close();
        else
            click(how);
        QTRY_VERIFY(!OpenProgramWindow("frmDesktopBackground"));
        QCOMPARE(wallpaper(), kFolder + "Fishers.bmp");
        VerifyNothingShown(*m_fixture);
    }

    void oneWindowThatOpensFresh()
    {
        VerifyOneWindowThatOpensFresh(m_window, "frmDesktopBackground", "Sky", "btnCancel");
    }
};

VELLORY_GUI_TEST_MAIN(TestDesktopBackground)
#include "test_desktop_background.moc"

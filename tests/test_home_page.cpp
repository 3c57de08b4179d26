// The Home Page window: its keys, and what a click on a site leaves in the store. Its layout
// (every control's place, caption, font, tooltip, picture and keyboard order) is checked with
// all windows' in test_window_facts.cpp.

#include "homepage/StartPage.h"
#include "homepage/frmHomePage.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/QtWindow.h"
#include "support/GuiTest.h"
#include "support/SiteFacts.h"
#include "support/WindowChecks.h"

using namespace vellory;
using namespace vellory::qt;
using namespace vellory::test;

namespace {

// The registry's own numbers: the roots' handles and the string type.
constexpr RegKey kCurrentUser = 0x80000001;  // HKEY_CURRENT_USER
constexpr std::uint32_t kRegSzType = 1;      // REG_SZ

const std::string kMainKey = "Software\\Microsoft\\Internet Explorer\\Main";
const std::string kValueName = "Start Page";

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

class TestHomePage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> m_fixture;
    QWidget *m_window = nullptr;

    PictureButton *button(const QString &name) { return m_window->findChild<PictureButton *>(name); }

    StoredValue startPage() { return ReadStoredValue(m_fixture->platform(), kCurrentUser, kMainKey, kValueName); }

    void click(const QString &name) { Click<PictureButton>(m_window, name); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<GuiFixture>();
        m_window = ShowProgramWindow("frmHomePage");
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void cleanup() { m_fixture.reset(); }

    void window()
    {
        VerifyWindowKind(m_window,
            {.objectName = "frmHomePage",
                .title = "Home Page",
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

    void everySiteOfTheCatalogueHasOneButton()
    {
        const QList<PictureButton *> buttons = m_window->findChildren<PictureButton *>();
        QCOMPARE(buttons.size(), 26);
        for (const SiteFact &fact : kSiteFacts)
            QVERIFY2(button(Q(fact.key)), std::string(fact.key).c_str());
    }

    void eachSiteStoresItsOwnUrl_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("url");
        for (const SiteFact &fact : kSiteFacts)
            QTest::newRow(std::string(fact.key).c_str()) << Q(fact.key) << Q(fact.url);
    }

    void eachSiteStoresItsOwnUrl()
    {
        QFETCH(QString, key);
        QFETCH(QString, url);
        click(key);
        const StoredValue value = startPage();
        QVERIFY(value.found);
        QCOMPARE(value.type, kRegSzType);
        QCOMPARE(QString::fromStdString(value.data), url);
        QVERIFY(m_window->isVisible());
        VerifyNothingShown(*m_fixture);
    }

    void theLastClickWinsAndCancelKeepsIt()
    {
        click("BibleGateway");
        click("KoinoniaHouse");
        QCOMPARE(startPage().data, std::string("http://www.khouse.org/"));
        click("KoinoniaHouse");
        QCOMPARE(startPage().data, std::string("http://www.khouse.org/"));
        click("btnCancel");
        QTRY_VERIFY(!OpenProgramWindow("frmHomePage"));
        QCOMPARE(startPage().data, std::string("http://www.khouse.org/"));
        VerifyNothingShown(*m_fixture);
    }

    void aRefusedWriteShowsNothing_data()
    {
        QTest::addColumn<long>("createStatus");
        QTest::addColumn<long>("setStatus");
        QTest::newRow("key access denied") << kErrorAccessDenied << 0L;
        QTest::newRow("value write refused") << 0L << kErrorRegistryIo;
    }

    void aRefusedWriteShowsNothing()
    {
        QFETCH(long, createStatus);
        QFETCH(long, setStatus);
        m_fixture->platform().createKeyStatus = createStatus;
        m_fixture->platform().setValueStatus = setStatus;
        click("Crosswalk");
        m_fixture->platform().createKeyStatus = 0;
        QVERIFY(!startPage().found);
        QVERIFY(m_window->isVisible());
        VerifyNothingShown(*m_fixture);
    }

    void escClosesWhateverHasTheFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("Cancel") << "btnCancel";
        QTest::newRow("OK") << "btnOK";
        QTest::newRow("a site") << "BibleGateway";
        QTest::newRow("the last site in order") << "EvangelistSite";
    }

    void escClosesWhateverHasTheFocus()
    {
        QFETCH(QString, focus);
        FocusAndPress(button(focus), Qt::Key_Escape);
        QTRY_VERIFY(!OpenProgramWindow("frmHomePage"));
        QVERIFY(!startPage().found);
    }

    void enterPressesTheFocusedButton_data()
    {
        AddOptionWindowEnterRows("a site", "SermonSearch", "http://www.sermonsearch.com/");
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
            QTRY_VERIFY(!OpenProgramWindow("frmHomePage"));
        else
            QVERIFY(m_window->isVisible());
        QCOMPARE(QString::fromStdString(startPage().data), stored);
    }

    void okCancelAndTheCloseBoxOnlyClose_data() { AddOKCancelAndCloseBoxRows(); }

    void okCancelAndTheCloseBoxOnlyClose()
    {
        QFETCH(QString, how);
        click("TheBibleMaster");
        if (how.isEmpty())
            m_window->close();
        else
            click(how);
        QTRY_VERIFY(!OpenProgramWindow("frmHomePage"));
        QCOMPARE(startPage().data, std::string("http://www.biblemaster.com/"));
        VerifyNothingShown(*m_fixture);
    }

    void oneWindowThatOpensFresh()
    {
        VerifyOneWindowThatOpensFresh(m_window, "frmHomePage", "AmazingBible", "btnCancel");
    }
};

VELLORY_GUI_TEST_MAIN(TestHomePage)
#include "test_home_page.moc"

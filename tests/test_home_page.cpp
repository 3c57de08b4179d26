// The Home Page window: its layout, its keys, and what a click on a site leaves in the store.

#include "homepage/StartPage.h"
#include "homepage/frmHomePage.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/QtWindow.h"
#include "platform/qt/Twips.h"
#include "support/GuiTest.h"
#include "support/SiteFacts.h"
#include "support/WindowChecks.h"

#include <QGroupBox>

using namespace vellory;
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

// The shared keyboard order of the site windows.
const QStringList kSiteOrder = {
    "HarvestOnline",
    "Crosswalk",
    "PromiseKeepers",
    "OnlineScripture",
    "ChristianityToday",
    "BlueLetterBible",
    "KoinoniaHouse",
    "AnswersInGenesis",
    "BibleontheWeb",
    "SermonSearch",
    "ChristianHeadlines",
    "TheBibleSource",
    "ChristianCaf\u00e9",
    "ChristianAnswers",
    "AmazingBible",
    "BibleGateway",
    "NavesTopicalBible",
    "EastonsBibleDictionary",
    "CrossDaily",
    "TheBibleMaster",
    "GospelPortal",
    "FocusOnTheFamily",
    "eHarmony",
    "EvangelistSite",
};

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

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("font");  // Comic Sans MS 8.25 regular; empty: none of its own

        // clang-format off
        QTest::newRow("frameHomePage") << "frameHomePage" << "frmHomePage"   << QRect(120, 120, 9735, 6135)  << "Home Page - Click on picture button to set your Home Page in I.E." << "" << "Comic Sans MS";
        QTest::newRow("frameOKCancel") << "frameOKCancel" << "frmHomePage"   << QRect(120, 6360, 9735, 855)  << "" << "" << "";
        QTest::newRow("btnOK")         << "btnOK"         << "frameOKCancel" << QRect(7080, 240, 1215, 495)  << " OK"    << "OK"     << "Comic Sans MS";
        QTest::newRow("btnCancel")     << "btnCancel"     << "frameOKCancel" << QRect(8400, 240, 1215, 495)  << "Cancel" << "Cancel" << "Comic Sans MS";
        // clang-format on
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(QString, font);

        auto *control = m_window->findChild<QWidget *>(name);
        QVERIFY(control);
        VerifyPlace(control, container, twips);
        if (!font.isEmpty())
            VerifyFont(control, font, 8.25, false);
        if (auto *frame = qobject_cast<QGroupBox *>(control)) {
            VerifyFrame(frame, caption);
            return;
        }
        auto *pictureButton = qobject_cast<PictureButton *>(control);
        QVERIFY(pictureButton);
        VerifyPictureButton(pictureButton, caption, toolTip, QSize());
    }

    void siteButtons_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QPoint>("at");  // twips, in frameHomePage

        // clang-format off
        const struct { const char *key; QPoint at; } rows[] = {
            {"EvangelistSite",         {240,  360}},
            {"BibleGateway",           {2760, 360}},
            {"FocusOnTheFamily",       {5280, 360}},
            {"AmazingBible",           {7680, 360}},
            {"PromiseKeepers",         {240,  1320}},
            {"KoinoniaHouse",          {2760, 1320}},
            {"GospelPortal",           {5280, 1320}},
            {"ChristianCaf\u00e9",     {7680, 1320}},
            {"OnlineScripture",        {240,  2280}},
            {"AnswersInGenesis",       {2760, 2280}},
            {"eHarmony",               {5280, 2280}},
            {"EastonsBibleDictionary", {7680, 2280}},
            {"Crosswalk",              {240,  3240}},
            {"BibleontheWeb",          {2760, 3240}},
            {"HarvestOnline",          {5280, 3240}},
            {"NavesTopicalBible",      {7680, 3240}},
            {"ChristianityToday",      {240,  4200}},
            {"SermonSearch",           {2760, 4200}},
            {"CrossDaily",             {5280, 4200}},
            {"ChristianAnswers",       {7680, 4200}},
            {"BlueLetterBible",        {240,  5160}},
            {"ChristianHeadlines",     {2760, 5160}},
            {"TheBibleSource",         {5280, 5160}},
            {"TheBibleMaster",         {7680, 5160}},
        };
        // clang-format on
        for (const auto &row : rows)
            QTest::newRow(row.key) << QString::fromUtf8(row.key) << row.at;
    }

    // Where each site stands, and the caption, tooltip and picture it shows in every site window.
    void siteButtons()
    {
        QFETCH(QString, key);
        QFETCH(QPoint, at);
        const SiteFact *fact = FindSiteFact(key.toStdString());
        QVERIFY(fact);

        PictureButton *site = button(key);
        QVERIFY(site);
        VerifyPlace(site, "frameHomePage", QRect(at, QSize(1700, 650)));
        const QSize picture(fact->pictureWidth, fact->pictureHeight);
        VerifyPictureButton(site, Q(fact->caption), Q(fact->toolTip), picture);
        QCOMPARE(site->icon().availableSizes(), QList<QSize> {picture});
        VerifyFont(site, "Comic Sans MS", 8.25, true);
    }

    void everyCaptionKeepsAWholeLine() { VerifyCaptionsKeepAWholeLine(m_window); }

    void everySiteOfTheCatalogueHasOneButton()
    {
        const QList<PictureButton *> buttons = m_window->findChildren<PictureButton *>();
        QCOMPARE(buttons.size(), 26);
        for (const SiteFact &fact : kSiteFacts)
            QVERIFY2(button(Q(fact.key)), std::string(fact.key).c_str());
    }

    void keyboardOrderStartsOnCancel()
    {
        QCOMPARE(QApplication::focusWidget(), button("btnCancel"));
        // And round again to Cancel.
        const QStringList order = QStringList {"btnOK"} + kSiteOrder + QStringList {"btnCancel"};
        QCOMPARE(TabVisits(order.size()), order);
        QVERIFY(!startPage().found);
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
        QTest::addColumn<QString>("focus");  // empty: as opened
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("enter");  // Return, or the keypad's Enter
        const struct {
            const char *what, *focus;
            bool closes;
            const char *stored;
        } rows[] = {
            {"right after opening", "", true, ""},
            {"OK", "btnOK", true, ""},
            {"Cancel", "btnCancel", true, ""},
            {"a site", "SermonSearch", false, "http://www.sermonsearch.com/"},
        };
        for (const auto &row : rows) {
            for (const auto &[keyName, enter] : {std::pair {"Return", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}})
                QTest::addRow("%s/%s", row.what, keyName) << row.focus << row.closes << row.stored << int(enter);
        }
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

    void okCancelAndTheCloseBoxOnlyClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "btnOK";
        QTest::newRow("Cancel") << "btnCancel";
        QTest::newRow("close box") << "";
    }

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

// The Desktop Shortcuts, Start Menu and Favorites Menu windows: their keyboard, the shortcut
// that each site button places, and a failed write. Their layout (every control's place,
// caption, font, tooltip, picture and keyboard order) is checked with all windows' in
// test_window_facts.cpp.

#include "app/Form1.h"
#include "links/InternetShortcut.h"
#include "links/frmDesktopShortcuts.h"
#include "links/frmFavoritesMenu.h"
#include "links/frmStartMenu.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/QtWindow.h"
#include "shortcut_files.h"
#include "support/GuiTest.h"
#include "support/SiteFacts.h"
#include "support/WindowChecks.h"

#include <QGroupBox>
#include <QPointer>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>

using namespace vellory;
using namespace vellory::qt;
using namespace vellory::test;

namespace {

struct WindowCase {
    const char *name;
    const char *folder;     // the special folder its shortcuts go to
    const char *siteFrame;  // the frame that holds the site buttons
    ShortcutTarget target;
};

constexpr WindowCase kWindows[] = {
    {"frmDesktopShortcuts", "Desktop", "frameDesktop", ShortcutTarget::Desktop},
    {"frmStartMenu", "StartMenu", "lblStartMenu", ShortcutTarget::StartMenu},
    {"frmFavoritesMenu", "Favorites", "frameFavorites", ShortcutTarget::Favorites},
};

const WindowCase &Case(const QString &name)
{
    for (const WindowCase &c : kWindows) {
        if (name == QLatin1String(c.name))
            return c;
    }
    qFatal("no window case %s", qPrintable(name));
}

QWidget *Open(const QString &name)
{
    return ShowProgramWindow(name.toStdString());
}

// The site buttons' keyboard order, the same in every window.
const QStringList kSiteKeyboardOrder = {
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
    QString::fromUtf8("ChristianCaf\u00e9"),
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

void AddWindowRows()
{
    QTest::addColumn<QString>("window");
    for (const WindowCase &c : kWindows)
        QTest::newRow(c.name) << QString::fromLatin1(c.name);
}

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The address the site's shortcut must hold.
std::string UrlOf(const QString &key)
{
    const SiteFact *fact = FindSiteFact(key.toStdString());
    return fact ? std::string(fact->url) : std::string("(no such site)");
}

// The shortcut file's name for the site in the window's folder.
std::string FileOf(const SiteFact &fact, ShortcutTarget target)
{
    switch (target) {
    case ShortcutTarget::Desktop:
        return std::string(fact.desktopName) + ".url";
    case ShortcutTarget::StartMenu:
        return std::string(fact.startMenuName) + ".url";
    case ShortcutTarget::Favorites:
        return std::string(fact.favoritesName) + ".url";
    }
    return {};
}

}  // namespace

class TestShortcutWindows : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> m_fixture;

    RecordingPlatform &platform() { return m_fixture->platform(); }
    std::string folderOf(const QString &window) { return platform().folders[Case(window).folder]; }

    // Every folder is empty but the window's own, which holds exactly this one shortcut and, in
    // the Start Menu, the site's entry of the application menu beside it.
    void checkOnlyShortcut(const QString &window, const QString &key, const std::string &file, const std::string &url)
    {
        for (const WindowCase &c : kWindows) {
            const std::string folder = platform().folders[c.folder];
            if (window != QLatin1String(c.name)) {
                QCOMPARE(FolderEntries(folder), QStringList {});
                continue;
            }
            QStringList expected {QString::fromStdString(file)};
            if (c.target == ShortcutTarget::StartMenu) {
                const QString entry = QStringLiteral("vellory-%1.desktop").arg(key);
                expected << entry;
                const std::string name = file.substr(0, file.size() - 4);
                QCOMPARE(ReadBytes(folder + "/" + entry.toStdString()), MenuEntryBytes(name, url));
            }
            expected.sort();
            QCOMPARE(FolderEntries(folder), expected);
            QCOMPARE(ReadBytes(folder + "/" + file), ShortcutBytes(url));
        }
    }

private slots:
    void init() { m_fixture = std::make_unique<GuiFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void window_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("Desktop Shortcuts") << "frmDesktopShortcuts"
                                           << "Desktop Shortcuts";
        QTest::newRow("Start Menu") << "frmStartMenu"
                                    << "Start Menu";
        QTest::newRow("Favorites Menu") << "frmFavoritesMenu"
                                        << "Favorites";
    }

    void window()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QWidget *w = Open(window);
        VerifyWindowKind(w,
            {.objectName = window,
                .title = title,
                .clientTwips = {10080, 7335},
                .fixedSize = true,
                .type = Qt::Window,  // its own taskbar button
                .with = Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint,
                .without = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint,
                .iconPixels = 32,
                // Centred by its outer frame; the offscreen frame is a few pixels wide.
                .centring = Centring::Frame,
                .centreSlack = 2});
        // The 32-pixel icon, no other size: on a screen that does not scale, its drawing at twice
        // the pixels is never decoded (test_double_pixels checks a scaled screen).
        QCOMPARE(w->windowIcon().availableSizes(), (QList<QSize> {QSize(32, 32)}));
    }

    // Where OK and Cancel stand on the window itself (Start Menu), in front of the frame drawn
    // around them, as well as where the frame holds them, a click on them reaches them.
    void okAndCancelStandInFront_data() { AddWindowRows(); }

    void okAndCancelStandInFront()
    {
        QFETCH(QString, window);
        QWidget *w = Open(window);
        for (const QString &name : {QStringLiteral("btnOK"), QStringLiteral("btnCancel")}) {
            auto *button = w->findChild<PictureButton *>(name);
            QVERIFY2(button, qPrintable(name));
            QCOMPARE(w->childAt(button->mapTo(w, button->rect().center())), button);
        }
    }

    void oneButtonPerSiteAndNoOther_data() { AddWindowRows(); }

    void oneButtonPerSiteAndNoOther()
    {
        QFETCH(QString, window);
        QWidget *w = Open(window);
        auto *frame = w->findChild<QGroupBox *>(Case(window).siteFrame);
        QVERIFY(frame);
        QStringList names;
        for (PictureButton *button : frame->findChildren<PictureButton *>())
            names << button->objectName();
        QStringList keys;
        for (const SiteFact &fact : kSiteFacts)
            keys << Q(fact.key);
        names.sort();
        keys.sort();
        QCOMPARE(names, keys);
        QCOMPARE(w->findChildren<PictureButton *>().size(), 26);
    }

    void keyboardOrder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("Desktop Shortcuts") << "frmDesktopShortcuts"
                                           << "btnCancel"
                                           << "btnOK";
        QTest::newRow("Start Menu") << "frmStartMenu"
                                    << "btnCancel"
                                    << "btnOK";
        QTest::newRow("Favorites Menu") << "frmFavoritesMenu"
                                        << "btnOK"
                                        << "btnCancel";
    }

    // OK and Cancel in the window's order, then the sites in their own order; the focus
    // starts on the first of them at every opening.
    void keyboardOrder()
    {
        QFETCH(QString, window);
        QFETCH(QString, first);
        QFETCH(QString, second);

        for (int opening = 0; opening < 2; ++opening) {
            QPointer<QWidget> w = Open(window);
            QVERIFY(QTest::qWaitForWindowActive(w));
            QCOMPARE(QApplication::focusWidget()->objectName(), first);

            const QStringList expected = QStringList {second} + kSiteKeyboardOrder + QStringList {first};
            QCOMPARE(TabVisits(expected.size()), expected);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget()->objectName(), kSiteKeyboardOrder.last());

            // Leave the focus elsewhere and open the window afresh.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            w->close();
            QTRY_VERIFY(w.isNull());
        }
    }

    void escClosesWhateverHasTheFocus_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        for (const WindowCase &c : kWindows) {
            for (const QString &control : QStringList {"btnOK", "btnCancel"} + kSiteKeyboardOrder)
                QTest::addRow("%s/%s", c.name, qPrintable(control)) << QString::fromLatin1(c.name) << control;
        }
    }

    void escClosesWhateverHasTheFocus()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QPointer<QWidget> w = Open(window);
        QVERIFY(QTest::qWaitForWindowActive(w));
        FocusAndPress(w->findChild<PictureButton *>(control), Qt::Key_Escape);
        QTRY_VERIFY(w.isNull());
        QVERIFY(platform().writes.empty());
    }

    void enterRightAfterOpeningCloses_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        for (const WindowCase &c : kWindows) {
            QTest::addRow("%s/Return", c.name) << QString::fromLatin1(c.name) << int(Qt::Key_Return);
            QTest::addRow("%s/keypad Enter", c.name) << QString::fromLatin1(c.name) << int(Qt::Key_Enter);
        }
    }

    void enterRightAfterOpeningCloses()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QPointer<QWidget> w = Open(window);
        QVERIFY(QTest::qWaitForWindowActive(w));
        PressKey(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(w.isNull());
        QVERIFY(platform().writes.empty());
    }

    // Reached with Tab and pressed with Return or the keypad's Enter; the file bears the
    // catalogue's name for the window's folder, whatever the button's caption says.
    void enterOnAFocusedSiteWritesItsShortcut_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("enter");
        // clang-format off
        const struct { const char *what, *window, *key, *file; } rows[] = {
            {"caption after a blank",    "frmDesktopShortcuts", "EvangelistSite",         "Billy Graham.url"},
            {"caption without blank",    "frmDesktopShortcuts", "CrossDaily",             "Cross Daily.url"},
            {"accent",                   "frmDesktopShortcuts", "ChristianCaf\u00e9",     "Christian Caf\u00e9.url"},
            {"Start Menu's own name",    "frmStartMenu",        "NavesTopicalBible",      "Naves opical Bible.url"},
            {"caption with apostrophe",  "frmStartMenu",        "EastonsBibleDictionary", "Eastons Bible Dictionary.url"},
            {"Favorites' Naves",         "frmFavoritesMenu",    "NavesTopicalBible",      "Naves Topical Bible.url"},
            {"caption is the domain",    "frmFavoritesMenu",    "ChristianAnswers",       "Christian Answers.url"},
            {"leading blank in caption", "frmFavoritesMenu",    "eHarmony",               "eHarmony.url"},
        };
        // clang-format on
        for (const auto &row : rows) {
            for (const auto &[keyName, enter] : {std::pair {"Return", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}})
                QTest::addRow("%s/%s", row.what, keyName)
                    << QString::fromLatin1(row.window) << QString::fromUtf8(row.key) << QString::fromUtf8(row.file)
                    << int(enter);
        }
    }

    void enterOnAFocusedSiteWritesItsShortcut()
    {
        QFETCH(QString, window);
        QFETCH(QString, key);
        QFETCH(QString, file);
        QFETCH(int, enter);
        QWidget *w = Open(window);
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (int i = 0; i < 26 && QApplication::focusWidget()->objectName() != key; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), key);

        PressKey(QApplication::focusWidget(), Qt::Key(enter));

        checkOnlyShortcut(window, key, file.toStdString(), UrlOf(key));
        QVERIFY(w->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), key);
    }

    void everySiteButtonWritesIntoItsWindowsFolder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        for (const WindowCase &c : kWindows) {
            for (const SiteFact &fact : kSiteFacts)
                QTest::addRow("%s/%s", c.name, std::string(fact.key).c_str())
                    << QString::fromLatin1(c.name) << Q(fact.key);
        }
    }

    void everySiteButtonWritesIntoItsWindowsFolder()
    {
        QFETCH(QString, window);
        QFETCH(QString, key);
        QWidget *w = Open(window);
        const SiteFact *fact = FindSiteFact(key.toStdString());
        QVERIFY(fact);

        Click<PictureButton>(w, key);

        checkOnlyShortcut(window, key, FileOf(*fact, Case(window).target), std::string(fact->url));
        // The Start Menu's folder is asked for again by the menu entry, which only it makes.
        const bool startMenu = Case(window).target == ShortcutTarget::StartMenu;
        QCOMPARE(platform().foldersAsked, std::vector<std::string>(startMenu ? 2 : 1, Case(window).folder));
        QCOMPARE(platform().menuEntries.size(), std::size_t(startMenu ? 1 : 0));
        if (startMenu) {
            QCOMPARE(platform().menuEntries[0].key, key.toStdString());
            QCOMPARE(platform().menuEntries[0].name, std::string(fact->startMenuName));
            QCOMPARE(platform().menuEntries[0].url, std::string(fact->url));
        }
        QCOMPARE(platform().writes.size(), std::size_t(1));
        QVERIFY(platform().writes[0].busyDuringWrite);
        QCOMPARE(platform().ui().cursorChanges, (std::vector<bool> {true, false}));
        // Nothing shown, the window stays as it was.
        QVERIFY(platform().ui().messageBoxes.empty());
        QVERIFY(!m_fixture->exitStatus);
        QVERIFY(w->isVisible());
    }

    // Two clicks leave one file (and one menu entry); the same site from the three windows
    // leaves three files; closing the windows takes none of them away.
    void sameSiteInEveryWindow()
    {
        const std::string url = "http://bible.crosswalk.com/Concordances/NavesTopicalBible/";
        QList<QPointer<QWidget>> windows;
        for (const WindowCase &c : kWindows) {
            windows << Open(QString::fromLatin1(c.name));
            for (int click = 0; click < 2; ++click)
                Click<PictureButton>(windows.last(), "NavesTopicalBible");
        }
        for (const QPointer<QWidget> &w : windows)
            Click<PictureButton>(w, "btnCancel");
        QTRY_VERIFY(std::all_of(windows.begin(), windows.end(), [](const auto &w) { return w.isNull(); }));

        const std::pair<const char *, const char *> expected[] = {
            {"Desktop", "Naves Topical Bible.url"},
            {"StartMenu", "Naves opical Bible.url"},
            {"Favorites", "Naves Topical Bible.url"},
        };
        for (const auto &[folder, file] : expected) {
            QStringList files {QString::fromStdString(file)};
            if (folder == std::string("StartMenu"))
                files << QStringLiteral("vellory-NavesTopicalBible.desktop");
            QCOMPARE(FolderEntries(platform().folders[folder]), files);
            QCOMPARE(ReadBytes(platform().folders[folder] + "/" + file), ShortcutBytes(url));
        }
        QCOMPARE(ReadBytes(platform().folders["StartMenu"] + "/vellory-NavesTopicalBible.desktop"),
            MenuEntryBytes("Naves opical Bible", url));
        QCOMPARE(platform().writes.size(), std::size_t(6));
        QCOMPARE(platform().menuEntries.size(), std::size_t(2));
    }

    void okCancelAndCloseBoxOnlyClose_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        for (const WindowCase &c : kWindows) {
            for (const char *how : {"btnOK", "btnCancel", "close box"})
                QTest::addRow("%s/%s", c.name, how) << QString::fromLatin1(c.name) << how;
        }
    }

    void okCancelAndCloseBoxOnlyClose()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        QPointer<QWidget> w = Open(window);
        Click<PictureButton>(w, "Crosswalk");
        Click<PictureButton>(w, "BibleGateway");
        if (how == "close box")
            w->close();
        else
            Click<PictureButton>(w, how);
        QTRY_VERIFY(w.isNull());
        QStringList files {"Bible Gateway.url", "Crosswalk.url"};
        if (Case(window).target == ShortcutTarget::StartMenu)
            files << "vellory-BibleGateway.desktop"
                  << "vellory-Crosswalk.desktop";
        QCOMPARE(FolderEntries(folderOf(window)), files);
        QCOMPARE(platform().writes.size(), std::size_t(2));
        QVERIFY(platform().ui().messageBoxes.empty());
    }

    void oneWindowOfEachKind_data() { AddWindowRows(); }

    void oneWindowOfEachKind()
    {
        QFETCH(QString, window);
        QWidget *first = Open(window);
        Click<PictureButton>(first, "SermonSearch");
        QCOMPARE(Open(window), first);
        QCOMPARE(CountTopLevels(window), 1);

        // Closed, it goes; opened again, it is the one window of its kind once more.
        QPointer<QWidget> closing = first;
        first->close();
        QTRY_VERIFY(closing.isNull());
        QVERIFY(Open(window)->isVisible());
        QCOMPARE(CountTopLevels(window), 1);
    }

    void keepsWorkingAfterTheMainWindowCloses_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("Desktop Shortcuts") << "frmDesktopShortcuts" << QKeySequence("Ctrl+S");
        QTest::newRow("Start Menu") << "frmStartMenu" << QKeySequence("Ctrl+M");
        QTest::newRow("Favorites Menu") << "frmFavoritesMenu" << QKeySequence("Ctrl+A");
    }

    void keepsWorkingAfterTheMainWindowCloses()
    {
        QFETCH(QString, window);
        QFETCH(QKeySequence, shortcut);
        QWidget *form = ShowProgramWindow("Form1");
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keySequence(form, shortcut);
        auto *w = qobject_cast<QWidget *>(TopLevel(window));
        QVERIFY(w);

        QVERIFY(!ProgramEndsAfter([form] { form->close(); }));
        QVERIFY(!OpenProgramWindow("Form1"));
        Click<PictureButton>(w, "BlueLetterBible");
        checkOnlyShortcut(window, "BlueLetterBible", "Blue Letter Bible.url", "http://www.blueletterbible.org/");

        QVERIFY(ProgramEndsAfter([w] { w->close(); }, 5000));
    }

    // The failure goes to the one top-level handling, which reports it and ends the program;
    // by then the old file is whole, no temporary file is left and the pointer is back.
    void failedWriteIsReportedAndEndsTheProgram_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("number");
        QTest::newRow("missing folder") << "frmDesktopShortcuts"
                                        << "missing" << ENOENT;
        QTest::newRow("folder below a regular file") << "frmStartMenu"
                                                     << "notdir" << ENOTDIR;
        QTest::newRow("read-only target") << "frmFavoritesMenu"
                                          << "readonly" << EACCES;
    }

    void failedWriteIsReportedAndEndsTheProgram()
    {
        QFETCH(QString, window);
        QFETCH(QString, setup);
        QFETCH(int, number);

        const std::string folderName = Case(window).folder;
        const std::string root = platform().root;
        std::string folder = platform().folders[folderName];
        const std::string old = "[InternetShortcut]\r\nURL=http://old.example/\r\n";
        if (setup == "missing") {
            folder = root + "/gone/" + folderName;
        } else if (setup == "notdir") {
            std::ofstream(root + "/plain") << "a file";
            folder = root + "/plain/" + folderName;
        } else {
            const std::string path = folder + "/Blue Letter Bible.url";
            std::ofstream(path, std::ios::binary) << old;
            QCOMPARE(chmod(path.c_str(), 0444), 0);
        }
        platform().folders[folderName] = folder;
        const QStringList rootBefore = FolderEntries(root);
        std::optional<bool> busyWhileReporting;
        platform().ui().onMessageBox = [this, &busyWhileReporting] { busyWhileReporting = platform().ui().busy; };

        QWidget *w = Open(window);
        Click<PictureButton>(w, "BlueLetterBible");

        const auto &boxes = platform().ui().messageBoxes;
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].first, std::string("Vellory Christian Edition"));
        const QString message = QString::fromStdString(boxes[0].second);
        QVERIFY2(message.startsWith(QStringLiteral("Error %1: ").arg(number)), qPrintable(message));
        QVERIFY2(message.contains(QString::fromLatin1(std::strerror(number))), qPrintable(message));
        QCOMPARE(m_fixture->exitStatus, std::optional<int>(1));
        QCOMPARE(busyWhileReporting, std::optional<bool>(false));
        QVERIFY(!platform().ui().busy);

        QCOMPARE(FolderEntries(root), rootBefore);
        if (setup == "readonly") {
            QCOMPARE(FolderEntries(folder), QStringList {"Blue Letter Bible.url"});
            QCOMPARE(ReadBytes(folder + "/Blue Letter Bible.url"), QByteArray::fromStdString(old));
        } else {
            QVERIFY(!std::filesystem::exists(folder));
        }
    }
};

VELLORY_GUI_TEST_MAIN(TestShortcutWindows)
#include "test_shortcut_windows.moc"

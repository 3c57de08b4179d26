#include "app/Form1.h"
#include "background/frmDesktopBackground.h"
#include "homepage/frmHomePage.h"
#include "links/frmDesktopShortcuts.h"
#include "links/frmFavoritesMenu.h"
#include "links/frmStartMenu.h"
#include "platform/qt/QtWindow.h"
#include "support/GuiTest.h"
#include "support/WindowChecks.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace vellory;
using namespace vellory::qt;
using namespace vellory::test;

class TestForm1 : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> m_fixture;
    QWidget *m_form = nullptr;

    QWidget *client() { return m_form->findChild<QWidget *>(QStringLiteral("client")); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<GuiFixture>();
        m_form = ShowProgramWindow("Form1");
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

    void cleanup() { m_fixture.reset(); }

    void window()
    {
        VerifyWindowKind(m_form,
            {.title = "Vellory - Christian Edition",
                .clientTwips = {9930, 6885},
                .fixedSize = false,
                .type = Qt::Window,
                .with = Qt::WindowMinimizeButtonHint,
                .without = Qt::WindowMaximizeButtonHint,
                .iconPixels = 64});
        QCOMPARE(m_form->font().family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(m_form->font().pointSizeF(), 8.25);
    }

    void menus()
    {
        const QList<QAction *> menus = m_form->findChild<QMenuBar *>()->actions();
        QCOMPARE(menus.size(), 3);
        const QStringList titles = {"&File", "&Vellory Options", "&Help"};
        const QStringList names = {"File", "VelloryOptions", "Help"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(menus[i]->text(), titles[i]);
            QCOMPARE(menus[i]->menu()->objectName(), names[i]);
        }
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<int>("position");
        // clang-format off
        QTest::newRow("Close")             << "File"           << "Close"             << "&Close"              << QKeySequence("Ctrl+F4") << 0;
        QTest::newRow("DesktopBackground") << "VelloryOptions" << "DesktopBackground" << "Desktop &Background" << QKeySequence("Ctrl+B") << 0;
        QTest::newRow("DesktopShortcuts")  << "VelloryOptions" << "DesktopShortcuts"  << "Desktop &Shortcuts"  << QKeySequence("Ctrl+S") << 1;
        QTest::newRow("FavoritesMenu")     << "VelloryOptions" << "FavoritesMenu"     << "&Favorites Menu"     << QKeySequence("Ctrl+A") << 2;
        QTest::newRow("IEHomePage")        << "VelloryOptions" << "IEHomePage"        << "I.E. &Home Page"     << QKeySequence("Ctrl+P") << 3;
        QTest::newRow("StartMenu")         << "VelloryOptions" << "StartMenu"         << "Start &Menu"         << QKeySequence("Ctrl+M") << 4;
        QTest::newRow("AboutVellory")      << "Help"           << "AboutVellory"      << "Ab&out Vellory"      << QKeySequence("Ctrl+O") << 0;
        QTest::newRow("VelloryWebsite")    << "Help"           << "VelloryWebsite"    << "&Vellory Website"    << QKeySequence("Ctrl+K") << 1;
        // clang-format on
    }

    void menuItems()
    {
        QFETCH(QString, menu);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(int, position);
        auto *owner = m_form->findChild<QMenu *>(menu);
        QVERIFY(owner);
        QAction *item = owner->actions().value(position);
        QVERIFY(item);
        QCOMPARE(item->objectName(), name);
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut(), shortcut);
        QVERIFY(item->isEnabled());
        QVERIFY(!item->isCheckable());
        QVERIFY(!item->isSeparator());
    }

    void commandsShowOneWindowEach_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("window");
        QTest::newRow("Desktop Background")
            << "btnDesktopBackground" << QKeySequence("Ctrl+B") << "frmDesktopBackground";
        QTest::newRow("Desktop Shortcuts") << "btnDesktopShortcuts" << QKeySequence("Ctrl+S") << "frmDesktopShortcuts";
        QTest::newRow("Start Menu") << "btnStartMenu" << QKeySequence("Ctrl+M") << "frmStartMenu";
        QTest::newRow("Favorites Menu") << "btnFavoritesMenu" << QKeySequence("Ctrl+A") << "frmFavoritesMenu";
        QTest::newRow("Home Page") << "btnHomePage" << QKeySequence("Ctrl+P") << "frmHomePage";
        QTest::newRow("About") << "" << QKeySequence("Ctrl+O") << "frmAbout";
    }

    void commandsShowOneWindowEach()
    {
        QFETCH(QString, button);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, window);

        if (!button.isEmpty()) {
            Click<QPushButton>(client(), button);
            QCOMPARE(CountTopLevels(window), 1);
            QWidget *first = TopLevel(window);
            QVERIFY(QTest::qWaitForWindowActive(first));
            // The button twice, then its menu twin: still the one window, brought forward.
            QApplication::setActiveWindow(m_form);
            Click<QPushButton>(client(), button);
            QCOMPARE(TopLevel(window), first);
            QApplication::setActiveWindow(m_form);
        }
        QTest::keySequence(m_form, shortcut);
        QCOMPARE(CountTopLevels(window), 1);
        QVERIFY(QTest::qWaitForWindowActive(TopLevel(window)));
        // Form1 stays open beside it.
        QVERIFY(m_form->isVisible());
    }

    void everyWindowCanBeOpenAtOnce()
    {
        for (const char *shortcut : {"Ctrl+B", "Ctrl+S", "Ctrl+M", "Ctrl+A", "Ctrl+P", "Ctrl+O"}) {
            QApplication::setActiveWindow(m_form);
            QTest::keySequence(m_form, QKeySequence(shortcut));
        }
        for (const char *name : {"frmDesktopBackground", "frmDesktopShortcuts", "frmStartMenu", "frmFavoritesMenu",
                 "frmHomePage", "frmAbout", "Form1"})
            QVERIFY2(TopLevel(name), name);
    }

    // Form1's shortcut keys belong to Form1: pressed in another window of the program they open
    // nothing, close nothing and open no website. Each key is pressed in a window it does not
    // itself open, so that a key that acted would show.
    void shortcutKeysActOnlyInForm1_data()
    {
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("window");  // the window it is pressed in, opened from Form1
        const struct {
            const char *shortcut;
            const char *window;
        } rows[] = {
            {"Ctrl+F4", "frmHomePage"},
            {"Ctrl+B", "frmHomePage"},
            {"Ctrl+S", "frmHomePage"},
            {"Ctrl+A", "frmHomePage"},
            {"Ctrl+P", "frmStartMenu"},
            {"Ctrl+M", "frmHomePage"},
            {"Ctrl+O", "frmHomePage"},
            {"Ctrl+K", "frmHomePage"},
            {"Ctrl+F4", "frmAbout"},
            {"Ctrl+S", "frmDesktopBackground"},
        };
        for (const auto &row : rows)
            QTest::addRow("%s in %s", row.shortcut, row.window) << QKeySequence(row.shortcut) << row.window;
    }

    void shortcutKeysActOnlyInForm1()
    {
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, window);
        QWidget *other = ShowProgramWindow(window.toStdString());
        QVERIFY(QTest::qWaitForWindowActive(other));
        const QStringList before = {"Form1", window};

        QTest::keySequence(other->windowHandle(), shortcut);
        QCoreApplication::processEvents();

        QStringList open;
        for (QWidget *topLevel : QApplication::topLevelWidgets()) {
            if (topLevel->isVisible())
                open << topLevel->objectName();
        }
        open.sort();
        QStringList expected = before;
        expected.sort();
        QCOMPARE(open, expected);
        QVERIFY(m_fixture->platform().documentsOpened.empty());
        QCOMPARE(QApplication::activeWindow(), other);
    }

    void closingCommands_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "btnOK";
        QTest::newRow("Cancel") << "btnCancel";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Ctrl+F4") << "Ctrl+F4";
        QTest::newRow("File > Close") << "Close";
        QTest::newRow("close box") << "closeEvent";
    }

    void closingCommands()
    {
        QFETCH(QString, how);
        QPointer<QWidget> form = m_form;
        if (how == "Esc")
            QTest::keyClick(m_form, Qt::Key_Escape);
        else if (how == "Ctrl+F4")
            QTest::keySequence(m_form, QKeySequence("Ctrl+F4"));
        else if (how == "Close")
            m_form->findChild<QAction *>("Close")->trigger();
        else if (how == "closeEvent")
            m_form->close();
        else
            Click<QPushButton>(client(), how);
        QTRY_VERIFY(form.isNull());
        QVERIFY(!OpenProgramWindow("Form1"));
    }

    void closingForm1LeavesOtherWindowsAndTheProgramRunning()
    {
        Click<QPushButton>(client(), "btnStartMenu");
        QWidget *startMenu = TopLevel("frmStartMenu");
        QVERIFY(startMenu);
        QVERIFY(!ProgramEndsAfter([this] { m_form->close(); }));
        QVERIFY(!OpenProgramWindow("Form1"));
        QVERIFY(startMenu->isVisible());
        QVERIFY(ProgramEndsAfter([startMenu] { startMenu->close(); }, 5000));
    }

    void resizingMovesNoControl()
    {
        QList<QPair<QWidget *, QRect>> before;
        for (QWidget *w : client()->findChildren<QWidget *>())
            before.append({w, w->geometry()});
        m_form->resize(m_form->width() + 200, m_form->height() + 150);
        QCoreApplication::processEvents();
        for (const auto &[widget, geometry] : before)
            QCOMPARE(widget->geometry(), geometry);
    }

    void websiteOpensTheHomePageInTheBrowser()
    {
        QTest::keySequence(m_form, QKeySequence("Ctrl+K"));
        const auto &opened = m_fixture->platform().documentsOpened;
        QCOMPARE(opened.size(), size_t(1));
        QCOMPARE(opened[0].first, std::string("Open"));
        QCOMPARE(opened[0].second, std::string("http://www.vellory.com"));
        QVERIFY(m_form->isVisible());
        QVERIFY(m_fixture->platform().ui().messageBoxes.empty());
    }
};

VELLORY_GUI_TEST_MAIN(TestForm1)
#include "test_form1.moc"

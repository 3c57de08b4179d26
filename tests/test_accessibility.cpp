// What a screen reader hears of each window, as Qt's accessibility hands it on (to AT-SPI on
// Linux): the role and name of every window, of every frame and picture in it, and of the
// buttons whose names come from their captions, with their tooltips as descriptions.
//
// Offscreen, Qt has no bridge to switch on. The end-to-end run (e2e/accessibility.sh) runs it
// again on xcb with the desktop's accessibility bus up and switched on, as a screen reader
// leaves it, and sets VELLORY_ACCESSIBILITY_BUS: there Qt's bridge must be active.

#include "platform/WindowModel.h"
#include "platform/qt/QtWindow.h"
#include "support/GuiTest.h"

#include <QAccessible>
#include <QAccessibleInterface>

using namespace vellory;
using namespace vellory::qt;
using namespace vellory::test;

namespace {

struct Spoken {
    const char *window;
    const char *object;  // nullptr: the window itself
    QAccessible::Role role;
    const char *name;
    const char *description = "";
};

constexpr QAccessible::Role kMain = QAccessible::Window;  // a "frame" to AT-SPI
constexpr QAccessible::Role kDialog = QAccessible::Dialog;
constexpr QAccessible::Role kFrame = QAccessible::Grouping;
constexpr QAccessible::Role kPicture = QAccessible::Graphic;
constexpr QAccessible::Role kButton = QAccessible::Button;
constexpr QAccessible::Role kText = QAccessible::StaticText;

// clang-format off
const Spoken kSpoken[] = {
    {"frmSplash", nullptr,          kDialog,  "Vellory Christian Edition"},
    {"frmSplash", "Frame1",         kFrame,   ""},
    {"frmSplash", "imgLogo",        kPicture, "Vellory logo: a cross above an open Bible"},
    {"frmSplash", "lblProductName", kText,    "Vellory Christian Edition"},
    {"frmSplash", "btnOK",          kButton,  "OK"},

    {"Form1", nullptr,               kMain,   "Vellory - Christian Edition"},
    {"Form1", "frameOptions",        kFrame,  "Vellory Options"},
    {"Form1", "Frame1",              kFrame,  "Desktop"},
    {"Form1", "btnStartMenu",        kButton, "Start Menu..."},
    {"Form1", "frameBrowserOptions", kFrame,  "I.E. Browser"},
    {"Form1", "btnFavoritesMenu",    kButton, "Favorites Menu"},
    {"Form1", "frameOKCancel",       kFrame,  ""},

    {"frmAbout", nullptr,      kDialog,  "About Vellory Christian Edition"},
    {"frmAbout", "picIcon",    kPicture, "Vellory icon: a cross above an open Bible"},
    {"frmAbout", "lblTitle",   kText,    "Vellory Christian Edition"},
    {"frmAbout", "cmdSysInfo", kButton,  "System Info..."},

    {"frmDesktopShortcuts", nullptr,          kDialog, "Desktop Shortcuts"},
    {"frmDesktopShortcuts", "frameDesktop",   kFrame,
     "Desktop - Click on picture button to add shortcut to your Desktop"},
    {"frmDesktopShortcuts", "CrossDaily",     kButton, "CrossDaily", "Cross Daily"},
    {"frmDesktopShortcuts", "EvangelistSite", kButton, " Billy Graham", "Billy Graham"},
    {"frmDesktopShortcuts", "frameOKCancel",  kFrame,  ""},
    {"frmDesktopShortcuts", "btnCancel",      kButton, "Cancel", "Cancel"},

    {"frmStartMenu", nullptr,            kDialog, "Start Menu"},
    {"frmStartMenu", "lblStartMenu",     kFrame,
     "Start Menu - Click on Button Picture to Add Shortcut to the Start Menu"},
    {"frmStartMenu", "ChristianAnswers", kButton, "ChristianAnswers .net", "Christian Answers"},
    {"frmStartMenu", "frameOKCancel",    kFrame,  ""},
    {"frmStartMenu", "btnOK",            kButton, "OK", "OK"},

    {"frmFavoritesMenu", nullptr,            kDialog, "Favorites"},
    {"frmFavoritesMenu", "frameFavorites",   kFrame,
     "Favorites - Click on picture button to add shortcuts to your Favorites."},
    {"frmFavoritesMenu", "ChristianCaf\u00e9", kButton, "Christian Caf\u00e9", "Christian Caf\u00e9"},
    {"frmFavoritesMenu", "frameOKCancel",    kFrame,  ""},

    {"frmHomePage", nullptr,         kDialog, "Home Page"},
    {"frmHomePage", "frameHomePage", kFrame,  "Home Page - Click on picture button to set your Home Page in I.E."},
    {"frmHomePage", "GospelPortal",  kButton, "Gospelcom.net", "Gospelcom.net"},
    {"frmHomePage", "frameOKCancel", kFrame,  ""},

    {"frmDesktopBackground", nullptr,                kDialog, "Desktop Background"},
    {"frmDesktopBackground", "frmDesktopBackground", kFrame,
     "Desktop Background - Click on button picture to change the background image of your desktop."},
    {"frmDesktopBackground", "BannerOverMe",         kButton, "Banner Over Me", "Banner Over Me"},
    {"frmDesktopBackground", "frmOKCancel",          kFrame,  ""},
};
// clang-format on

QString Q(const char *text)
{
    return QString::fromUtf8(text);
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> m_fixture;

private slots:
    void initTestCase()
    {
        QAccessible::setActive(true);
        if (qEnvironmentVariableIsSet("VELLORY_ACCESSIBILITY_BUS"))
            QTRY_VERIFY(QAccessible::isActive());
    }

    void init() { m_fixture = std::make_unique<GuiFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void spoken_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        for (const Spoken &row : kSpoken) {
            const QString object = row.object ? Q(row.object) : QString();
            QTest::newRow(
                qPrintable(Q(row.window) + QLatin1Char(' ') + (row.object ? object : QStringLiteral("window"))))
                << Q(row.window) << object << int(row.role) << Q(row.name) << Q(row.description);
        }
    }

    // The role, name and description of the window or control, and that the window's tree
    // leads to it, as a screen reader finds it there.
    void spoken()
    {
        QFETCH(QString, window);
        QFETCH(QString, object);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);

        QWidget *shown = ShowProgramWindow(window.toStdString());
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QWidget *widget = object.isNull() ? shown : shown->findChild<QWidget *>(object);
        QVERIFY2(widget, qPrintable(object));

        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(spoken && spoken->isValid());
        QCOMPARE(spoken->role(), QAccessible::Role(role));
        QCOMPARE(spoken->text(QAccessible::Name), name);
        QCOMPARE(spoken->text(QAccessible::Description), description);

        QAccessibleInterface *top = QAccessible::queryAccessibleInterface(shown);
        QAccessibleInterface *up = spoken;
        for (int depth = 0; up && up != top && depth < 10; ++depth)
            up = up->parent();
        QCOMPARE(up, top);
        QCOMPARE(top->parent(), QAccessible::queryAccessibleInterface(qApp));
    }

    void frameNamesLeaveOutTheAccessKeyMark_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("setAtLoad");  // the table has no caption, the Load handler sets it
        QTest::addColumn<QString>("name");
        QTest::newRow("access key") << "&Desktop" << false << "Desktop";
        QTest::newRow("doubled mark") << "Fish && Loaves" << false << "Fish & Loaves";
        QTest::newRow("mark last") << "Desktop &" << false << "Desktop &";
        QTest::newRow("set at load") << "Bro&wser" << true << "Browser";
    }

    // A frame inside another, named by its own caption as shown, from the table or from Load.
    void frameNamesLeaveOutTheAccessKeyMark()
    {
        QFETCH(QString, caption);
        QFETCH(bool, setAtLoad);
        QFETCH(QString, name);
        const std::string text = caption.toStdString();
        ui::WindowDefinition definition;
        definition.form = {.name = "frmFrames",
            .caption = "Frames",
            .clientWidth = 3000,
            .clientHeight = 2000,
            .controls = {
                {.name = "frameOuter", .kind = ui::ControlKind::Frame, .box = {0, 0, 3000, 2000}, .caption = "Outer"},
                {.name = "frameInner",
                    .kind = ui::ControlKind::Frame,
                    .container = "frameOuter",
                    .box = {120, 360, 2400, 1200},
                    .caption = setAtLoad ? nullptr : text.c_str()},
            }};
        if (setAtLoad)
            definition.load = [text](ui::WindowHost &host) { host.SetText("frameInner", text); };
        QtWindow window(definition);
        auto *inner = window.findChild<QWidget *>(QStringLiteral("frameInner"));
        QVERIFY(inner);
        QCOMPARE(QAccessible::queryAccessibleInterface(inner)->text(QAccessible::Name), name);
    }

    // No picture of any window goes unnamed, and no frame with a caption is named otherwise.
    void everyPictureAndFrameOfEveryWindow()
    {
        for (const ui::WindowDefinition *definition : ui::WindowDefinitions()) {
            QWidget *shown = ShowProgramWindow(definition->form.name);
            for (const ui::Control &control : definition->form.controls) {
                const QString where = Q(definition->form.name) + QLatin1Char(' ') + Q(control.name);
                QWidget *widget = shown->findChild<QWidget *>(Q(control.name));
                QVERIFY2(widget, qPrintable(where));
                const QString name = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
                if (control.kind == ui::ControlKind::PictureBox || control.kind == ui::ControlKind::Image)
                    QVERIFY2(!name.isEmpty(), qPrintable(where));
                if (control.kind == ui::ControlKind::Frame)
                    QCOMPARE(name, Q(control.caption));
            }
            CloseAllWindows();
        }
    }
};

int main(int argc, char *argv[])
{
    // Offscreen, unless the run names its platform (the end-to-end run names xcb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vellory::qt::VelloryApplication app(argc, argv);
    vellory::ui::InstallWindowDefinitions(vellory::ui::WindowDefinitions());
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_accessibility.moc"

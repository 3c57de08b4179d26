// The toolkit half of the platform as the program really uses it: the application-wide busy
// pointer, and the modal message box with its title, its text and its one OK button.

#include "platform/linux/LinuxPlatform.h"
#include "platform/qt/QtUserInterface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vellory;
using namespace vellory::qt;

namespace {

constexpr int kOrdinaryPointer = -1;

// The pointer shape that the whole application shows over its own, or kOrdinaryPointer.
int OverridePointer()
{
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : kOrdinaryPointer;
}

// What a message box showed, and whether it could be answered with its OK button.
struct SeenBox {
    bool found = false;
    QString title;
    QString text;
    QList<QMessageBox::StandardButton> buttons;
};

// Runs show, which must block in a modal message box; looks at the box once it is up and
// presses its OK button. A box that never shows up, or has no OK button, is closed after a
// few seconds so that the test fails instead of hanging.
SeenBox AnswerMessageBox(const std::function<void()> &show)
{
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (++ticks > 500) {
                poll.stop();
                for (QWidget *window : QApplication::topLevelWidgets())
                    window->close();
            }
            return;
        }
        poll.stop();
        seen.found = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << box->standardButton(button);
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->reject();
    });
    poll.start();
    show();
    return seen;
}

}  // namespace

class TestQtUserInterface : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    void busyPointer_data()
    {
        QTest::addColumn<QList<bool>>("switches");  // SetBusyCursor's arguments, in order
        QTest::addColumn<bool>("hourglass");        // shown afterwards

        QTest::newRow("on") << QList<bool> {true} << true;
        QTest::newRow("on, off") << QList<bool> {true, false} << false;
        QTest::newRow("on, on, off") << QList<bool> {true, true, false} << false;
        QTest::newRow("on, on") << QList<bool> {true, true} << true;
        QTest::newRow("off alone") << QList<bool> {false} << false;
        QTest::newRow("on, off, on") << QList<bool> {true, false, true} << true;
    }

    // The hourglass (the toolkit's wait pointer) over the whole application; "off" always
    // gives the ordinary pointer back, however often "on" came before it.
    void busyPointer()
    {
        QFETCH(QList<bool>, switches);
        QFETCH(bool, hourglass);
        QtUserInterface ui;
        for (const bool on : switches)
            ui.SetBusyCursor(on);
        QCOMPARE(OverridePointer(), hourglass ? int(Qt::WaitCursor) : kOrdinaryPointer);
    }

    void messageBox()
    {
        QtUserInterface ui;
        const SeenBox seen = AnswerMessageBox(
            [&ui] { ui.ShowMessageBox("Vellory Christian Edition", "Error 13: Permission denied"); });
        QVERIFY(seen.found);
        QCOMPARE(seen.title, QStringLiteral("Vellory Christian Edition"));
        QCOMPARE(seen.text, QStringLiteral("Error 13: Permission denied"));
        QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton> {QMessageBox::Ok});
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The platform titles every box with the application's title.
    void messageBoxFromThePlatform()
    {
        QTemporaryDir dir;
        QtUserInterface ui;
        LinuxPlatform platform(ui, (dir.path() + "/registry.sqlite3").toStdString());
        const SeenBox seen
            = AnswerMessageBox([&platform] { platform.ShowMessageBox("Error 2: No such file or directory"); });
        QVERIFY(seen.found);
        QCOMPARE(seen.title, QStringLiteral("Vellory Christian Edition"));
        QCOMPARE(seen.text, QStringLiteral("Error 2: No such file or directory"));
        QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton> {QMessageBox::Ok});
    }
};

QTEST_MAIN(TestQtUserInterface)
#include "test_qt_user_interface.moc"

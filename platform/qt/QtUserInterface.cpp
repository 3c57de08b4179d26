#include "QtUserInterface.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace vellory::qt {

void QtUserInterface::ShowMessageBox(const std::string &title, const std::string &text)
{
    // The box belongs to the window that was active, so that the keyboard goes back to that
    // window, and not to whichever window the toolkit picks, once the box closes. Held through
    // a guard, as its window could go while it waits.
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok, owner);
    box->setObjectName(QStringLiteral("MessageBox"));
    box->exec();
    delete box.data();
    if (owner)
        owner->activateWindow();
}

void QtUserInterface::SetBusyCursor(bool on)
{
    // Pairs nest in Qt; keep at most one hourglass so that "off" always restores the pointer.
    if (on) {
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

}  // namespace vellory::qt

#include "QtWindow.h"

#include "Fonts.h"
#include "PictureButton.h"
#include "Pictures.h"
#include "Twips.h"
#include "WindowKit.h"
#include "platform/DesktopPlatform.h"
#include "platform/FailureHandling.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace vellory::qt {

namespace {

QString Text(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

Qt::Alignment AlignmentOf(ui::Alignment alignment)
{
    switch (alignment) {
    case ui::Alignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case ui::Alignment::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case ui::Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

void SetColour(QWidget *widget, QPalette::ColorRole role, const ui::Colour &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(colour.red, colour.green, colour.blue));
    widget->setPalette(palette);
}

// A line as a strip of solid colour from its start up to (not including) its end, the
// thickness growing down for a horizontal line and to the right for a vertical one.
QWidget *AddLine(QWidget *parent, const ui::Control &control)
{
    auto *strip = new QWidget(parent);
    const ui::TwipsBox &box = control.box;
    const int left = Twips(box.left);
    const int top = Twips(box.top);
    if (box.height == 0)
        strip->setGeometry(left, top, Twips(box.left + box.width) - left, control.lineWidth);
    else
        strip->setGeometry(left, top, control.lineWidth, Twips(box.top + box.height) - top);
    SetColour(strip, QPalette::Window, control.colour.value_or(ui::Colour {}));
    strip->setAutoFillBackground(true);
    return strip;
}

QKeySequence KeySequenceOf(const ui::KeyChord &chord)
{
    int key = 0;
    if (chord.letter)
        key = Qt::Key_A + (chord.letter - 'A');
    else if (chord.functionKey)
        key = Qt::Key_F1 + (chord.functionKey - 1);
    return QKeySequence(key | (chord.control ? int(Qt::CTRL) : 0));
}

// A caption as a screen reader speaks it: without the "&" that marks its access key ("&&"
// stands for one "&").
QString Spoken(const QString &caption)
{
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        spoken += caption[i];
    }
    return spoken;
}

// Qt tells a screen reader that a plain widget window is a mere filler; the program's windows
// are the main window (a frame) and dialogs, as their tables say.
QAccessibleInterface *AccessibleWindow(const QString &className, QObject *object)
{
    if (className != QLatin1String(QtWindow::staticMetaObject.className()))
        return nullptr;
    auto *window = qobject_cast<QtWindow *>(object);
    if (!window)
        return nullptr;
    const bool dialog = window->definition().form.role == ui::WindowRole::Dialog;
    return new QAccessibleWidget(window, dialog ? QAccessible::Dialog : QAccessible::Window);
}

std::map<std::string, QPointer<QWidget>, std::less<>> &OpenWindows()
{
    static std::map<std::string, QPointer<QWidget>, std::less<>> windows;
    return windows;
}

}  // namespace

QtWindow::QtWindow(const ui::WindowDefinition &definition)
    : m_definition(definition)
{
    static const bool accessibleWindows = (QAccessible::installFactory(AccessibleWindow), true);
    Q_UNUSED(accessibleWindows);
    const ui::WindowForm &form = definition.form;
    SetupWindow(this, form.name, Text(form.caption), form.border, form.clientWidth, form.clientHeight);
    if (form.icon)
        setWindowIcon(Pictures(form.icon));
    if (form.font.family)
        setFont(UiFont(Text(form.font.family), form.font.points, form.font.bold));

    QWidget *client = this;
    if (!form.menus.empty())
        client = AddMenus();
    else if (form.border == ui::Border::FixedDialogNoTitleBar)
        client = AddClientInsideDialogFrame(this);
    for (const ui::Control &control : form.controls) {
        QWidget *container = client;
        if (control.container)
            container = Widget(control.container);
        QWidget *widget = AddControl(control, container);
        widget->setObjectName(Text(control.name));
        m_widgets.emplace(control.name, widget);
        // Later controls stand in front of earlier ones.
        widget->raise();
    }

    // The keyboard order, and the first control in it takes the focus.
    std::vector<const ui::Control *> focusable;
    for (const ui::Control &control : form.controls) {
        if (control.tabIndex != ui::kNoFocus)
            focusable.push_back(&control);
    }
    std::sort(focusable.begin(), focusable.end(),
        [](const ui::Control *a, const ui::Control *b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t i = 1; i < focusable.size(); ++i)
        setTabOrder(Widget(focusable[i - 1]->name), Widget(focusable[i]->name));
    if (!focusable.empty())
        Widget(focusable.front()->name)->setFocus();

    if (form.keyPreview)
        for (QWidget *child : findChildren<QWidget *>())
            child->installEventFilter(this);

    if (definition.load)
        definition.load(*this);
}

QWidget *QtWindow::AddMenus()
{
    const ui::WindowForm &form = m_definition.form;
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    // Menus keep the system's menu font: a window's font never reaches them.
    bar->setFont(QApplication::font("QMenuBar"));
    for (const ui::Menu &menuEntry : form.menus) {
        QMenu *menu = bar->addMenu(Text(menuEntry.caption));
        menu->setObjectName(Text(menuEntry.name));
        menu->menuAction()->setObjectName(Text(menuEntry.name) + QStringLiteral("Menu"));
        menu->setFont(QApplication::font("QMenu"));
        for (const ui::MenuItem &item : form.menuItems) {
            if (std::string_view(item.menu) != menuEntry.name)
                continue;
            QAction *action = menu->addAction(Text(item.caption));
            action->setObjectName(Text(item.name));
            action->setShortcut(KeySequenceOf(item.shortcut));
            action->setShortcutContext(Qt::WindowShortcut);
            connect(action, &QAction::triggered, this, Guarded([this, name = item.name] { Click(name); }));
        }
    }

    // The controls stand in the client area, below the menu bar.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(client);
    const int barHeight = bar->sizeHint().height();
    if (form.border == ui::Border::Sizable)
        resize(width(), height() + barHeight);
    else
        setFixedSize(width(), height() + barHeight);
    CenterOnScreen(this);
    return client;
}

QWidget *QtWindow::AddControl(const ui::Control &control, QWidget *container)
{
    const ui::TwipsBox &box = control.box;
    QWidget *widget = nullptr;
    switch (control.kind) {
    case ui::ControlKind::Frame:
        widget = AddFrame(container, control.name, Text(control.caption), box.left, box.top, box.width, box.height);
        break;
    case ui::ControlKind::Label: {
        QLabel *label
            = AddLabel(container, control.name, Text(control.caption), box.left, box.top, box.width, box.height);
        label->setAlignment(AlignmentOf(control.alignment));
        label->setWordWrap(control.wordWrap);
        widget = label;
        break;
    }
    case ui::ControlKind::CommandButton: {
        QPushButton *button = AddCommandButton(
            container, control.name, Text(control.caption), box.left, box.top, box.width, box.height);
        button->setDefault(control.isDefault);
        if (control.isDefault)
            m_defaultButton = button;
        connect(button, &QPushButton::clicked, this, Guarded([this, name = control.name] { Click(name); }));
        widget = button;
        break;
    }
    case ui::ControlKind::PictureButton: {
        PictureButton *button = AddPictureButton(container, control.name, Text(control.caption), Text(control.toolTip),
            box.left, box.top, box.width, box.height);
        if (control.picture)
            button->setPicture(Pictures(control.picture), PictureSize(control.picture));
        connect(button, &PictureButton::clicked, this, Guarded([this, name = control.name] { Click(name); }));
        widget = button;
        break;
    }
    case ui::ControlKind::PictureBox:
    case ui::ControlKind::Image: {
        QLabel *picture = AddLabel(container, control.name, QString(), box.left, box.top, box.width, box.height);
        picture->setPixmap(Picture(control.picture, picture));
        // A picture box shows the picture at its own size in its corner; an image fills its box.
        picture->setScaledContents(control.kind == ui::ControlKind::Image);
        widget = picture;
        break;
    }
    case ui::ControlKind::Line:
        widget = AddLine(container, control);
        break;
    }

    if (control.font.family)
        widget->setFont(UiFont(Text(control.font.family), control.font.points, control.font.bold));
    if (control.colour && control.kind != ui::ControlKind::Line)
        SetColour(widget, QPalette::WindowText, *control.colour);
    if (control.toolTip)
        widget->setToolTip(Text(control.toolTip));
    // Qt would name a frame inside another after the outer one's caption, and a picture not at all.
    if (control.spokenName)
        widget->setAccessibleName(Text(control.spokenName));
    else if (control.kind == ui::ControlKind::Frame)
        widget->setAccessibleName(Spoken(Text(control.caption)));
    if (control.tabIndex == ui::kNoFocus && qobject_cast<QAbstractButton *>(widget))
        widget->setFocusPolicy(Qt::NoFocus);
    if (control.isCancel)
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            SetCancelButton(this, button);
    // Measured once the window is on its way to the screen (FitLabelsToText).
    if (control.sizeToText)
        if (auto *label = qobject_cast<QLabel *>(widget))
            m_labelsToFit.push_back(label);
    return widget;
}

QWidget *QtWindow::Widget(std::string_view control) const
{
    const auto found = m_widgets.find(control);
    if (found == m_widgets.end())
        throw AppFailure(
            kErrorInvalidParameter, std::string(m_definition.form.name) + " has no control " + std::string(control));
    return found->second;
}

void QtWindow::Click(const char *control)
{
    if (const ui::Handler *handler = ui::FindClick(m_definition, control))
        (*handler)(*this);
}

void QtWindow::SetText(std::string_view control, const std::string &text)
{
    QWidget *widget = Widget(control);
    const QString caption = QString::fromStdString(text);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(caption);
        const ui::Control *form = ui::FindControl(m_definition.form, control);
        if (form && form->sizeToText && m_labelsFitted)
            SizeLabelToText(label);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->setText(caption);
    } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
        frame->setTitle(caption);
        frame->setAccessibleName(Spoken(caption));
    }
}

void QtWindow::FitLabelsToText()
{
    if (std::exchange(m_labelsFitted, true))
        return;
    for (QLabel *label : m_labelsToFit)
        SizeLabelToText(label);
    m_labelsToFit.clear();
}

void QtWindow::SetCaption(const std::string &text)
{
    setWindowTitle(QString::fromStdString(text));
}

void QtWindow::Close()
{
    close();
}

void QtWindow::Show(std::string_view window)
{
    ShowProgramWindow(window);
}

bool QtWindow::KeyPreview(QKeyEvent *event)
{
    const QString text = event->text();
    if (!m_definition.keyPress || text.isEmpty()
        || (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const char32_t character = text.toUcs4().value(0);
    // A key whose handler failed has been dealt with: the program is ending.
    bool handled = true;
    RunHandler([&] { handled = m_definition.keyPress(*this, character); });
    return handled;
}

bool QtWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && KeyPreview(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void QtWindow::paintEvent(QPaintEvent *event)
{
    if (m_definition.form.border == ui::Border::FixedDialogNoTitleBar)
        PaintDialogFrame(this);
    QWidget::paintEvent(event);
}

void QtWindow::keyPressEvent(QKeyEvent *event)
{
    if (m_definition.form.keyPreview && KeyPreview(event))
        return;
    // Enter is the default button's, except where a focused button takes it for itself.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_defaultButton && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        m_defaultButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget *ShowProgramWindow(std::string_view name)
{
    const ui::WindowDefinition *definition = ui::FindWindowDefinition(name);
    if (!definition)
        throw AppFailure(kErrorInvalidParameter, "The program has no window " + std::string(name));
    QPointer<QWidget> &slot = OpenWindows()[std::string(name)];
    if (!slot) {
        slot = new QtWindow(*definition);
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A minimised window comes back as it was before.
    if (slot->isMinimized())
        slot->setWindowState(slot->windowState() & ~Qt::WindowMinimized);
    slot->show();
    // The labels sized to their text need their fonts loaded; that is done after the window is
    // mapped rather than before, but before anything is painted (painting waits for the event
    // loop), so the first picture of the window is the finished one.
    if (auto *window = qobject_cast<QtWindow *>(slot.data()))
        window->FitLabelsToText();
    slot->raise();
    slot->activateWindow();
    return slot.data();
}

QWidget *OpenProgramWindow(std::string_view name)
{
    const auto found = OpenWindows().find(name);
    return found == OpenWindows().end() ? nullptr : found->second.data();
}

}  // namespace vellory::qt

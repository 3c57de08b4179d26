// Every window against its facts (support/WindowFacts.h), twice: in the program's own tables,
// and as the Qt renderer draws them. One check per window and one per control, driven by rows;
// a window of the program without facts, or facts without a window, fails.
//
// Also here, because it needs the pictures linked in: every picture a window table names exists.

#include "platform/WindowModel.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/QtWindow.h"
#include "support/GuiTest.h"
#include "support/WindowFacts.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vellory;
using namespace vellory::qt;
using namespace vellory::test;

namespace {

using Problems = std::vector<std::string>;

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Q(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// What the table holds for a caption: the text itself, or what stands there until load.
QString TableText(const TextFact &caption)
{
    return caption.source == TextSource::None ? QString() : Q(caption.text);
}

// The fonts the program asks for and the free look-alikes that stand in for them here (for the
// comic face, the program's own copy of Comic Neue with room around its full stop).
QString Substitute(std::string_view family)
{
    if (family == "Comic Sans MS")
        return QStringLiteral("Vellory Comic");
    if (family == "Arial" || family == "MS Sans Serif")
        return QStringLiteral("Liberation Sans");
    return Q(family);
}

// The Qt class each kind of control is drawn with, or derived from; a line is a plain widget.
const char *QtClassOf(ui::ControlKind kind)
{
    switch (kind) {
    case ui::ControlKind::Frame:
        return "QGroupBox";
    case ui::ControlKind::Label:
    case ui::ControlKind::PictureBox:
    case ui::ControlKind::Image:
        return "QLabel";
    case ui::ControlKind::CommandButton:
        return "QPushButton";
    case ui::ControlKind::PictureButton:
        return "vellory::qt::PictureButton";
    case ui::ControlKind::Line:
        return "QWidget";
    }
    return "";
}

// The font a control's text shows in, by the table: its own, or that of the frame or window
// that holds it.
ui::Font TableFont(const ui::WindowForm &form, const ui::Control &control)
{
    const ui::Control *at = &control;
    for (std::size_t depth = 0; at && depth <= form.controls.size(); ++depth) {
        if (at->font.family)
            return at->font;
        at = at->container ? ui::FindControl(form, at->container) : nullptr;
    }
    return form.font;
}

// Asked for by the program's own name, and shown in its stand-in.
void VerifyShownFont(const QWidget *widget, const FontFact &font)
{
    QCOMPARE(widget->font().family(), Q(font.family));
    QCOMPARE(QFontInfo(widget->font()).family(), Substitute(font.family));
    QCOMPARE(widget->font().pointSizeF(), font.points);
    QCOMPARE(widget->font().bold(), font.bold);
}

QColor ColourOf(const ColourFact &colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// Every picture and icon a table names is among the program's pictures.
Problems PictureProblems(const ui::WindowDefinition &window)
{
    auto missing = [](const char *picture) { return picture && QImage(QStringLiteral(":/") + Q(picture)).isNull(); };
    const ui::WindowForm &form = window.form;
    Problems problems;
    if (missing(form.icon))
        problems.push_back(std::string(form.name) + ": no icon " + form.icon);
    for (const ui::Control &control : form.controls) {
        if (missing(control.picture))
            problems.push_back(std::string(control.name) + ": no picture " + control.picture);
    }
    return problems;
}

QString Listed(const Problems &problems)
{
    QStringList lines;
    for (const std::string &problem : problems)
        lines << QString::fromStdString(problem);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class TestWindowFacts : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> m_fixture;

    // The window's facts, and its table.
    static std::pair<const WindowFact *, const ui::WindowDefinition *> factsAndTable(const QString &window)
    {
        return {FindWindowFact(window.toStdString()), ui::FindWindowDefinition(window.toStdString())};
    }

    // A row for each window described as data.
    static void addProgramWindowRows()
    {
        QTest::addColumn<QString>("window");
        for (const ui::WindowDefinition *window : ui::WindowDefinitions())
            QTest::newRow(window->form.name) << Q(window->form.name);
    }

private slots:
    void init() { m_fixture = std::make_unique<GuiFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // ---- the program's tables against the facts -----------------------------------------

    void windowTables_data()
    {
        QTest::addColumn<QString>("window");
        for (const WindowFact &window : kWindowFacts)
            QTest::newRow(window.name.data()) << Q(window.name);
    }

    void windowTables()
    {
        QFETCH(QString, window);
        const auto [fact, table] = factsAndTable(window);
        QVERIFY(fact);
        QVERIFY2(table, qPrintable(window + " has facts but the program has no such window"));
        const ui::WindowForm &form = table->form;

        QCOMPARE(Q(form.caption), TableText(fact->caption));
        QCOMPARE(form.clientWidth, fact->client.width);
        QCOMPARE(form.clientHeight, fact->client.height);
        QCOMPARE(int(form.border), int(fact->border));
        QCOMPARE(form.minimiseBox, fact->minimiseBox);
        QCOMPARE(form.maximiseBox, fact->maximiseBox);
        QCOMPARE(form.inTaskbar, fact->inTaskbar);
        QCOMPARE(Q(form.icon), Q(fact->icon));
        QCOMPARE(form.keyPreview, fact->keyPreview);
        QCOMPARE(int(form.role), int(fact->role));
        if (fact->font) {
            QCOMPARE(Q(form.font.family), Q(fact->font->family));
            QCOMPARE(form.font.points, fact->font->points);
            QCOMPARE(form.font.bold, fact->font->bold);
        }

        // The same controls; each is compared on its own row.
        QStringList tableControls;
        for (const ui::Control &control : form.controls)
            tableControls << Q(control.name);
        QStringList factControls;
        for (const ControlFact &control : fact->controls)
            factControls << Q(control.name);
        tableControls.sort();
        factControls.sort();
        QCOMPARE(tableControls, factControls);

        // The menus and their items, in order.
        QStringList tableMenus;
        for (const ui::Menu &menu : form.menus)
            tableMenus << Q(menu.name) + " " + Q(menu.caption);
        for (const ui::MenuItem &item : form.menuItems)
            tableMenus << QStringLiteral("%1/%2 %3 ctrl:%4 letter:%5 F%6")
                              .arg(Q(item.menu), Q(item.name), Q(item.caption))
                              .arg(int(item.shortcut.control))
                              .arg(item.shortcut.letter ? QString(QChar(item.shortcut.letter)) : QString())
                              .arg(item.shortcut.functionKey);
        QStringList factMenus;
        for (const MenuFact &menu : fact->menus)
            factMenus << Q(menu.name) + " " + Q(menu.caption);
        for (const MenuItemFact &item : fact->menuItems)
            factMenus << QStringLiteral("%1/%2 %3 ctrl:%4 letter:%5 F%6")
                             .arg(Q(item.menu), Q(item.name), Q(item.caption))
                             .arg(1)
                             .arg(item.ctrlLetter ? QString(QChar(item.ctrlLetter)) : QString())
                             .arg(item.ctrlFunctionKey);
        QCOMPARE(tableMenus, factMenus);
    }

    void controlTables_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        for (const WindowFact &window : kWindowFacts) {
            for (const ControlFact &control : window.controls)
                QTest::addRow("%s/%s", window.name.data(), control.name.data()) << Q(window.name) << Q(control.name);
        }
    }

    void controlTables()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        const auto [windowFact, table] = factsAndTable(window);
        QVERIFY(windowFact);
        QVERIFY2(table, qPrintable(window + " has facts but the program has no such window"));
        const ControlFact *fact = FindControlFact(*windowFact, control.toStdString());
        QVERIFY(fact);
        const ui::Control *actual = ui::FindControl(table->form, control.toStdString());
        QVERIFY2(actual, qPrintable(window + " has no control " + control));

        QCOMPARE(int(actual->kind), int(fact->kind));
        QCOMPARE(Q(actual->container), Q(fact->container));
        const ui::TwipsBox &box = actual->box;
        if (fact->kind == ui::ControlKind::Line) {
            QCOMPARE(QPoint(box.left, box.top), QPoint(fact->line.x1, fact->line.y1));
            QCOMPARE(QPoint(box.left + box.width, box.top + box.height), QPoint(fact->line.x2, fact->line.y2));
            QCOMPARE(actual->lineWidth, fact->line.pixelsWide);
        } else {
            QCOMPARE(QRect(box.left, box.top, box.width, box.height),
                QRect(fact->box.left, fact->box.top, fact->box.width, fact->box.height));
        }
        QCOMPARE(Q(actual->caption), TableText(fact->caption));
        if (fact->font) {
            const ui::Font font = TableFont(table->form, *actual);
            QCOMPARE(Q(font.family), Q(fact->font->family));
            QCOMPARE(font.points, fact->font->points);
            QCOMPARE(font.bold, fact->font->bold);
        }
        QCOMPARE(actual->colour.has_value(), fact->colour.has_value());
        if (fact->colour)
            QCOMPARE(QColor(actual->colour->red, actual->colour->green, actual->colour->blue), ColourOf(*fact->colour));
        QCOMPARE(Q(actual->toolTip), Q(fact->toolTip));
        QCOMPARE(Q(actual->picture), Q(fact->picture));
        QCOMPARE(Q(actual->spokenName), Q(fact->spokenName));
        QCOMPARE(actual->tabIndex, fact->keyboardOrder < 0 ? ui::kNoFocus : fact->keyboardOrder);
        QCOMPARE(actual->isDefault, fact->isDefault);
        QCOMPARE(actual->isCancel, fact->isCancel);
        QCOMPARE(int(actual->alignment), int(fact->alignment));
        QCOMPARE(actual->sizeToText, fact->sizeToText);
    }

    // ---- the pictures the tables name ---------------------------------------------------

    void picturesExist_data() { addProgramWindowRows(); }

    void picturesExist()
    {
        QFETCH(QString, window);
        const ui::WindowDefinition *table = ui::FindWindowDefinition(window.toStdString());
        QVERIFY(table);
        QCOMPARE(Listed(PictureProblems(*table)), QString());
    }

    void pictureCheckFindsWhatIsMissing_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("problems");

        QTest::newRow("both there") << "icons/window"
                                    << "sites/BibleGateway"
                                    << "";
        QTest::newRow("no such picture") << "icons/window"
                                         << "sites/NoSuchSite"
                                         << "picLogo: no picture sites/NoSuchSite";
        QTest::newRow("no such icon") << "icons/none"
                                      << "sites/BibleGateway"
                                      << "frmFixture: no icon icons/none";
        QTest::newRow("a file name, not a picture name") << "icons/window"
                                                         << "sites/BibleGateway.jpg"
                                                         << "picLogo: no picture sites/BibleGateway.jpg";
    }

    void pictureCheckFindsWhatIsMissing()
    {
        QFETCH(QString, icon);
        QFETCH(QString, picture);
        QFETCH(QString, problems);
        const QByteArray iconName = icon.toUtf8();
        const QByteArray pictureName = picture.toUtf8();
        ui::WindowDefinition fixture;
        fixture.form = {
            .name = "frmFixture",
            .icon = iconName.constData(),
            .controls = {{.name = "picLogo",
                .kind = ui::ControlKind::PictureBox,
                .box = {120, 120, 1200, 1200},
                .picture = pictureName.constData()}},
        };
        QCOMPARE(Listed(PictureProblems(fixture)), problems);
    }

    // ---- as the Qt renderer draws them --------------------------------------------------

    void windowsInQt_data() { addProgramWindowRows(); }

    void windowsInQt()
    {
        QFETCH(QString, window);
        const WindowFact *fact = FindWindowFact(window.toStdString());
        QVERIFY2(fact, qPrintable(window + " has no facts written out in WindowFacts.h"));

        QWidget *shown = ShowProgramWindow(window.toStdString());
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QVERIFY(!m_fixture->exitStatus);
        QCOMPARE(shown->objectName(), window);
        if (fact->caption.source != TextSource::SetAtLoad)
            QCOMPARE(shown->windowTitle(), TableText(fact->caption));

        // The client area: below the menu bar, if there is one, inside the dialog frame that the
        // renderer draws itself for a window without title bar (3 pixels, as Windows draws it),
        // and nothing else around it.
        const QMenuBar *bar = shown->findChild<QMenuBar *>();
        const int barHeight = bar ? bar->height() : 0;
        const int frame = fact->border == ui::Border::FixedDialogNoTitleBar ? 3 : 0;
        const QSize client(fact->clientPixels.width, fact->clientPixels.height);
        QCOMPARE(shown->size(), client + QSize(2 * frame, 2 * frame + barHeight));
        for (const ControlFact &control : fact->controls) {
            if (!control.container.empty())
                continue;
            const QWidget *widget = shown->findChild<QWidget *>(Q(control.name));
            QVERIFY2(widget, qPrintable(Q(control.name)));
            const QWidget *area = widget->parentWidget();
            QCOMPARE(area->mapTo(shown, QPoint(0, 0)), QPoint(frame, frame + barHeight));
            QCOMPARE(area->size(), client);
        }

        // Border, title-bar boxes and taskbar.
        const Qt::WindowFlags flags = shown->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, fact->inTaskbar ? Qt::Window : Qt::Tool);
        // The window manager draws the title bar, or nothing at all.
        const bool titled = fact->border != ui::Border::FixedDialogNoTitleBar;
        QCOMPARE(bool(flags & Qt::FramelessWindowHint), !titled);
        if (titled) {
            QVERIFY(flags & Qt::WindowTitleHint);
            QVERIFY(flags & Qt::WindowCloseButtonHint);
        }
        QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), fact->minimiseBox);
        QCOMPARE(bool(flags & Qt::WindowMaximizeButtonHint), fact->maximiseBox);
        QCOMPARE(shown->minimumSize() != shown->maximumSize(), fact->border == ui::Border::Sizable);

        const QImage icon(QStringLiteral(":/") + Q(fact->icon));
        QVERIFY(!icon.isNull());
        QCOMPARE(shown->windowIcon().pixmap(icon.size()).toImage().convertToFormat(QImage::Format_RGB32),
            icon.convertToFormat(QImage::Format_RGB32));
        if (fact->font)
            VerifyShownFont(shown, *fact->font);

        // The keyboard order: from the control that has the focus first, round the focus chain.
        std::vector<const ControlFact *> focusable;
        for (const ControlFact &control : fact->controls) {
            if (control.keyboardOrder >= 0)
                focusable.push_back(&control);
        }
        std::sort(focusable.begin(), focusable.end(),
            [](const ControlFact *a, const ControlFact *b) { return a->keyboardOrder < b->keyboardOrder; });
        QStringList expectedOrder;
        for (const ControlFact *control : focusable)
            expectedOrder << Q(control->name);
        QStringList order;
        if (!focusable.empty()) {
            QWidget *first = shown->findChild<QWidget *>(expectedOrder.first());
            QVERIFY(first);
            QCOMPARE(shown->focusWidget(), first);
            QWidget *at = first;
            do {
                if (shown->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus) && at->isEnabled() && at->isVisible())
                    order << at->objectName();
                at = at->nextInFocusChain();
            } while (at && at != first && order.size() <= expectedOrder.size());
        }
        QCOMPARE(order, expectedOrder);

        // Esc clicks the cancel button and nothing else. Last: it may close the window.
        QString cancel;
        for (const ControlFact &control : fact->controls) {
            if (control.isCancel)
                cancel = Q(control.name);
        }
        std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
        for (QAbstractButton *button : shown->findChildren<QAbstractButton *>())
            spies.emplace_back(button->objectName(), std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
        QTest::keyClick(shown, Qt::Key_Escape);
        QStringList clicked;
        for (const auto &[name, spy] : spies) {
            if (!spy->isEmpty())
                clicked << name;
        }
        QCOMPARE(clicked, cancel.isEmpty() ? QStringList() : QStringList {cancel});
    }

    void controlsInQt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        // A window without facts fails on its first control, and once more in the window check.
        for (const ui::WindowDefinition *window : ui::WindowDefinitions()) {
            for (const ui::Control &control : window->form.controls)
                QTest::addRow("%s/%s", window->form.name, control.name) << Q(window->form.name) << Q(control.name);
        }
    }

    void controlsInQt()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        const WindowFact *windowFact = FindWindowFact(window.toStdString());
        QVERIFY2(windowFact, qPrintable(window + " has no facts written out in WindowFacts.h"));
        const ControlFact *fact = FindControlFact(*windowFact, control.toStdString());
        QVERIFY2(fact, qPrintable("no facts for " + window + "/" + control));

        QWidget *shown = ShowProgramWindow(window.toStdString());
        QVERIFY(shown);
        QWidget *widget = shown->findChild<QWidget *>(control);
        QVERIFY2(widget, qPrintable(control));
        const QString className = QString::fromLatin1(widget->metaObject()->className());
        if (fact->kind == ui::ControlKind::Line)
            QCOMPARE(className, QStringLiteral("QWidget"));
        else
            QVERIFY2(widget->inherits(QtClassOf(fact->kind)), qPrintable(className));

        // Its container, and its place there.
        QWidget *parent = widget->parentWidget();
        QVERIFY(parent);
        if (fact->container.empty()) {
            // The window or its client area, not a frame; a frame may bear the window's name.
            QVERIFY2(parent == shown || parent->parentWidget() == shown, qPrintable(parent->objectName()));
            QVERIFY2(parent == shown || !FindControlFact(*windowFact, parent->objectName().toStdString()),
                qPrintable(parent->objectName()));
        } else {
            QCOMPARE(parent->objectName(), Q(fact->container));
        }
        const QRect pixels(fact->pixels.x, fact->pixels.y, fact->pixels.width, fact->pixels.height);
        const QRect geometry = widget->geometry();
        if (!fact->sizeToText)
            QCOMPARE(geometry, pixels);
        else if (fact->alignment == ui::Alignment::Right)
            QCOMPARE(
                QPoint(geometry.x() + geometry.width(), geometry.y()), QPoint(pixels.x() + pixels.width(), pixels.y()));
        else
            QCOMPARE(geometry.topLeft(), pixels.topLeft());

        // What it shows.
        if (fact->caption.source != TextSource::SetAtLoad) {
            const QString caption = TableText(fact->caption);
            if (auto *frame = qobject_cast<QGroupBox *>(widget))
                QCOMPARE(frame->title(), caption);
            else if (auto *label = qobject_cast<QLabel *>(widget))
                QCOMPARE(label->text(), caption);
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                QCOMPARE(button->text(), caption);
            else
                QVERIFY2(caption.isEmpty(), qPrintable(caption));
        }
        if (fact->font)
            VerifyShownFont(widget, *fact->font);
        if (fact->colour) {
            const QPalette::ColorRole role
                = fact->kind == ui::ControlKind::Line ? QPalette::Window : QPalette::WindowText;
            QCOMPARE(widget->palette().color(role), ColourOf(*fact->colour));
        }
        QCOMPARE(widget->toolTip(), Q(fact->toolTip));
        if (auto *picture = qobject_cast<QLabel *>(widget); picture && !fact->picture.empty())
            QVERIFY(!picture->pixmap().isNull());
        if (auto *button = qobject_cast<PictureButton *>(widget)) {
            // The picture at its own size above the caption, or the caption alone.
            QCOMPARE(button->icon().isNull(), fact->picture.empty());
            if (fact->picture.empty()) {
                QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
            } else {
                const QSize size(fact->pictureSize.width, fact->pictureSize.height);
                QCOMPARE(button->iconSize(), size);
                // At its own size only: the drawing at twice the pixels is for scaled screens
                // (test_double_pixels), and decoding it here would only slow the window down.
                QCOMPARE(button->icon().availableSizes(), (QList<QSize> {size}));
                QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            }
        }

        // Whether it takes the focus (the order is the window's), and Enter. What takes no
        // focus, a frame above all, takes none by a click either.
        QCOMPARE(bool(widget->focusPolicy() & Qt::TabFocus), fact->keyboardOrder >= 0);
        if (fact->keyboardOrder < 0)
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        if (auto *button = qobject_cast<QPushButton *>(widget))
            QCOMPARE(button->isDefault(), fact->isDefault);
        else
            QVERIFY(!fact->isDefault);
    }
};

VELLORY_GUI_TEST_MAIN(TestWindowFacts)
#include "test_window_facts.moc"

// Every text of every window, drawn at 1x in the font the window really got (a look-alike where
// the named family is missing): each character leaves ink of its own, each full stop stands
// apart from the characters beside it ("Version 1.0.0" keeps both of its dots, "I.E." both,
// "..." all three), and black text is black. The same test runs on Qt's offscreen platform and,
// from tests/e2e/text_ink.sh, on a real X server (xcb on Xvfb).
//
// Two views of each text. In its font: the text laid out on one line, each character drawn
// also on its own, so that every mark is known by the character it belongs to. In its window:
// the widget drawn once as it is and once with its text in its background colour; the pixels
// that differ are the text's own ink, as the widget draws it.

#include "platform/qt/VelloryApplication.h"
#include "platform/WindowModel.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/QtWindow.h"
#include "support/GuiTest.h"
#include "support/TextInk.h"

#include <QAbstractButton>
#include <QGlyphRun>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTextCharFormat>
#include <QTextLayout>

#include <vector>

using namespace vellory;
using namespace vellory::qt;
using namespace vellory::test;

namespace {

struct ShownText {
    QString where;  // window.control, or window.menu
    QString text;   // as shown: mnemonic markers taken out
    int mnemonic = -1;  // the underlined character, or -1
    QFont font;
    QWidget *widget = nullptr;  // nullptr: a menu entry, not drawn unless opened
};

// A caption as shown: the marker of its mnemonic ("&") taken out, "&&" shown as "&". Sets
// mnemonic to the underlined character's place, or -1.
QString WithoutMnemonics(const QString &caption, int *mnemonic = nullptr)
{
    QString shown;
    if (mnemonic)
        *mnemonic = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
            if (mnemonic && caption[i] != u'&' && *mnemonic < 0)
                *mnemonic = int(shown.size());
        }
        shown += caption[i];
    }
    return shown;
}

// Connected marks (8-neighbours) of the pixels darker than kInk; each pixel is labelled with
// its mark's number, from 1, or 0.
struct Marks {
    int count = 0;
    std::vector<int> label;
};

Marks FindMarks(const QImage &image)
{
    const int width = image.width(), height = image.height();
    Marks marks;
    marks.label.assign(std::size_t(width) * std::size_t(height), 0);
    std::vector<QPoint> stack;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (qGray(image.pixel(x, y)) >= kInk || marks.label[std::size_t(y * width + x)])
                continue;
            ++marks.count;
            marks.label[std::size_t(y * width + x)] = marks.count;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const QPoint at = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = at.x() + dx, ny = at.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                            continue;
                        int &label = marks.label[std::size_t(ny * width + nx)];
                        if (!label && qGray(image.pixel(nx, ny)) < kInk) {
                            label = marks.count;
                            stack.push_back({nx, ny});
                        }
                    }
            }
        }
    return marks;
}

// The runs of columns with ink, counted line by line (lines are parted by rows without ink):
// letters that stand apart are separate runs, a full stop run into its neighbour is not.
int InkRuns(const QImage &image)
{
    const auto inkAt = [&](int x, int y) { return qGray(image.pixel(x, y)) < kInk; };
    int runs = 0;
    for (int top = 0; top < image.height();) {
        const auto rowHasInk = [&](int y) {
            for (int x = 0; x < image.width(); ++x)
                if (inkAt(x, y))
                    return true;
            return false;
        };
        if (!rowHasInk(top)) {
            ++top;
            continue;
        }
        int bottom = top;
        while (bottom < image.height() && rowHasInk(bottom))
            ++bottom;
        bool inRun = false;
        for (int x = 0; x < image.width(); ++x) {
            bool ink = false;
            for (int y = top; y < bottom && !ink; ++y)
                ink = inkAt(x, y);
            runs += ink && !inRun;
            inRun = ink;
        }
        top = bottom;
    }
    return runs;
}

int Darkest(const QImage &image)
{
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// The text in its font, black on white on one line, and what is wrong with its characters.
struct OneLine {
    QImage image;
    QStringList faults;
};

OneLine DrawOneLine(const QString &text, const QFont &font, int mnemonic = -1)
{
    QTextLayout layout(text, font);
    if (mnemonic >= 0) {
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        layout.setFormats({{mnemonic, 1, underlined}});
    }
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    const QSize size(int(line.naturalTextWidth()) + 8, int(line.height()) + 4);
    const QPointF origin(4, 2);
    const auto blank = [&] {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    };
    OneLine result {blank(), {}};
    {
        QPainter painter(&result.image);
        painter.setPen(Qt::black);
        line.draw(&painter, origin);
    }
    // Each character on its own, where the line puts it.
    std::vector<QImage> own(std::size_t(text.size()));
    for (int i = 0; i < int(text.size()); ++i) {
        own[std::size_t(i)] = blank();
        QPainter painter(&own[std::size_t(i)]);
        painter.setPen(Qt::black);
        for (const QGlyphRun &run : line.glyphRuns(i, 1))
            painter.drawGlyphRun(origin, run);
    }
    const Marks marks = FindMarks(result.image);
    for (int i = 0; i < int(text.size()); ++i) {
        const QChar c = text[i];
        if (c.isSpace())
            continue;
        const QString which = QStringLiteral("'%1' at %2").arg(c).arg(i);
        const QImage &mine = own[std::size_t(i)];
        if (Darkest(mine) >= kInk) {
            result.faults << which + QStringLiteral(" leaves no ink (its darkest pixel is %1)").arg(Darkest(mine));
            continue;
        }
        if (c != u'.')
            continue;
        // The marks the full stop's ink is part of hold no other character's ink.
        std::vector<bool> dotMarks(std::size_t(marks.count) + 1, false);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (qGray(mine.pixel(x, y)) < kInk)
                    dotMarks[std::size_t(marks.label[std::size_t(y * size.width() + x)])] = true;
        bool apart = true;
        for (int other = 0; other < int(text.size()) && apart; ++other) {
            if (other == i)
                continue;
            for (int y = 0; y < size.height() && apart; ++y)
                for (int x = 0; x < size.width() && apart; ++x)
                    if (qGray(own[std::size_t(other)].pixel(x, y)) < kInk
                        && dotMarks[std::size_t(marks.label[std::size_t(y * size.width() + x)])])
                        apart = false;
        }
        if (!apart)
            result.faults << which + QStringLiteral(" runs into the characters beside it");
    }
    return result;
}

// The widget alone (none of its children), at 1x, with its text in the colours it has or in
// its background colour.
QImage DrawWidget(QWidget *widget, bool withText)
{
    const QPalette saved = widget->palette();
    if (!withText) {
        QPalette hidden = saved;
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            hidden.setColor(role, saved.color(widget->backgroundRole()));
        widget->setPalette(hidden);
    }
    QImage image(widget->size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    image.fill(saved.color(widget->backgroundRole()));
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    if (!withText)
        widget->setPalette(saved);
    return image;
}

// The text's own ink in the window, as black on white: where hiding the text changed a pixel,
// the share of its background that the text covers there; white elsewhere.
QImage InkInWindow(QWidget *widget)
{
    const QImage with = DrawWidget(widget, true);
    const QImage without = DrawWidget(widget, false);
    QImage ink(with.size(), QImage::Format_RGB32);
    ink.fill(Qt::white);
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const int text = qGray(with.pixel(x, y)), background = qGray(without.pixel(x, y));
            if (text < background) {
                const int gray = 255 - 255 * (background - text) / background;
                ink.setPixel(x, y, qRgb(gray, gray, gray));
            }
        }
    return ink;
}

QString Name(const QWidget *widget)
{
    return widget->window()->objectName() + u'.' + widget->objectName();
}

// Every text that the window shows: labels, button and frame captions, and its menus' entries.
std::vector<ShownText> TextsOf(QWidget *window)
{
    std::vector<ShownText> texts;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(window))
            continue;
        QString text;
        int mnemonic = -1;
        QFont font = child->font();
        if (const auto *label = qobject_cast<QLabel *>(child)) {
            text = label->text();
        } else if (const auto *pictureButton = qobject_cast<PictureButton *>(child)) {
            // Drawn condensed where the caption is wider than the button.
            text = WithoutMnemonics(pictureButton->text(), &mnemonic);
            font = pictureButton->CaptionFont();
        } else if (const auto *button = qobject_cast<QAbstractButton *>(child)) {
            text = WithoutMnemonics(button->text(), &mnemonic);
        } else if (const auto *frame = qobject_cast<QGroupBox *>(child)) {
            text = WithoutMnemonics(frame->title(), &mnemonic);
        }
        if (!text.trimmed().isEmpty())
            texts.push_back({Name(child), text, mnemonic, font, child});
    }
    for (const QMenuBar *bar : window->findChildren<QMenuBar *>())
        for (const QAction *title : bar->actions())
            if (const QMenu *menu = title->menu())
                for (const QAction *item : menu->actions())
                    if (!item->text().isEmpty())
                        texts.push_back({window->objectName() + u'.' + WithoutMnemonics(title->text()),
                            WithoutMnemonics(item->text()), -1, menu->font(), nullptr});
    return texts;
}

}  // namespace

class TestTextInk : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GuiFixture> m_fixture;

    void openWindow(const char *name, QWidget *&window)
    {
        window = ShowProgramWindow(name);
        QVERIFY2(window, name);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->devicePixelRatioF(), 1.0);
    }

private slots:
    void init() { m_fixture = std::make_unique<GuiFixture>(); }
    void cleanup()
    {
        CloseAllWindows();
        m_fixture.reset();
    }

    // The run is on the platform it was started for: the end-to-end run names xcb.
    void runsOnThePlatformAskedFor()
    {
        QCOMPARE(QGuiApplication::platformName(), QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM")));
    }

    // The texts that lost a dot, in the fonts the windows draw them with.
    void keyTextsKeepTheirDots_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dots");
        QTest::newRow("About version") << "frmAbout" << "lblVersion" << "Version 1.0.0" << 2;
        QTest::newRow("splash version") << "frmSplash" << "lblVersion" << "Version 1.0.0" << 2;
        QTest::newRow("System Info") << "frmAbout" << "cmdSysInfo" << "System Info..." << 3;
        QTest::newRow("I.E. frame") << "Form1" << "frameBrowserOptions" << "I.E. Browser" << 2;
    }

    void keyTextsKeepTheirDots()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(int, dots);
        QWidget *shown = nullptr;
        openWindow(window.toUtf8().constData(), shown);
        if (QTest::currentTestFailed())
            return;
        QWidget *widget = shown->findChild<QWidget *>(control);
        QVERIFY2(widget, qPrintable(control));
        const std::vector<ShownText> texts = TextsOf(shown);
        const auto found = std::find_if(
            texts.begin(), texts.end(), [&](const ShownText &t) { return t.widget == widget; });
        QVERIFY2(found != texts.end(), qPrintable(control + " shows no text"));
        QCOMPARE(found->text, text);
        QCOMPARE(int(text.count(u'.')), dots);
        const OneLine line = DrawOneLine(found->text, found->font);
        QVERIFY2(line.faults.isEmpty(), qPrintable(found->where + " \"" + text + "\" in " + QFontInfo(found->font).family()
                                             + ": " + line.faults.join(QStringLiteral("; "))));
    }

    // Every text of every window: in its font each character has ink and each full stop stands
    // apart; in the window, black text is black and shows no fewer marks than on one line (a
    // text cut short or run together in its widget shows fewer).
    void everyTextShowsEachCharacter()
    {
        QStringList faults;
        for (const ui::WindowDefinition *definition : ui::WindowDefinitions()) {
            QWidget *window = nullptr;
            openWindow(definition->form.name, window);
            if (QTest::currentTestFailed())
                return;
            const std::vector<ShownText> texts = TextsOf(window);
            // Every window of the program shows words: one without any was not drawn.
            if (texts.empty())
                faults << window->objectName() + " shows no text";
            for (const ShownText &text : texts) {
                const QString named = text.where + " \"" + text.text + "\" (" + QFontInfo(text.font).family() + ")";
                const OneLine line = DrawOneLine(text.text, text.font, text.mnemonic);
                for (const QString &fault : line.faults)
                    faults << named + ": " + fault;
                if (!text.widget)
                    continue;
                const QImage ink = InkInWindow(text.widget);
                const QColor colour = text.widget->palette().color(text.widget->foregroundRole());
                const int darkest = Darkest(ink);
                if (qGray(colour.rgb()) < 32 && darkest > kBlack)
                    faults << named + QStringLiteral(": black text whose darkest pixel is %1").arg(darkest);
                const int inWindow = InkRuns(ink), onOneLine = InkRuns(line.image);
                if (inWindow < onOneLine)
                    faults << named
                            + QStringLiteral(": %1 separate marks in the window, %2 on one line").arg(inWindow).arg(onOneLine);
            }
            CloseAllWindows();
        }
        // One line each: a failure message of Qt Test is cut short.
        for (const QString &fault : faults)
            qInfo().noquote() << "FAULT:" << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + " faults, each on a FAULT line above"));
    }
};

int main(int argc, char *argv[])
{
    // Offscreen, unless the run names its platform (the end-to-end run names xcb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vellory::qt::VelloryApplication app(argc, argv);
    vellory::ui::InstallWindowDefinitions(vellory::ui::WindowDefinitions());
    TestTextInk test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_text_ink.moc"

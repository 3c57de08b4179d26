// Peer: a plain Qt splash with the program's content, written without the program's code: the
// shipped logo and window icon (bench/peers.qrc takes the same files), the same texts, the
// same fonts with Comic Neue standing in for Comic Sans MS, the Fusion style, at the same
// places (twips / 15 at 96 dpi), in a frameless tool window as the program's.

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyleFactory>
#include <QWidget>

namespace {

QFont Font(const char *family, double points, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel *Label(QWidget *parent, const QString &text, const QFont &font, int x, int y, int width, int height,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setGeometry(x, y, width, height);
    return label;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QApplication app(argc, argv);

    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.setWindowIcon(QIcon(QStringLiteral(":/peer/window.bmp")));
    window.setFixedSize(492, 283);

    auto *frame = new QGroupBox(&window);
    frame->setGeometry(10, 4, 472, 270);
    const QFont comic = Font("Comic Sans MS", 8.25);
    QLabel *product
        = Label(frame, QStringLiteral("Vellory Christian Edition"), Font("Comic Sans MS", 18, true), 40, 24, 389, 35);
    product->adjustSize();
    auto *logo = new QLabel(frame);
    logo->setPixmap(QPixmap(QStringLiteral(":/peer/logo.png")));
    logo->setGeometry(48, 56, 145, 127);
    Label(frame, QStringLiteral("Copyright \u00A9 2026"), comic, 376, 128, 89, 17);
    Label(frame, QStringLiteral("Windows"), Font("Comic Sans MS", 15.75), 363, 152, 94, 29,
        Qt::AlignRight | Qt::AlignTop);
    Label(frame, QStringLiteral("Version 1.0.0"), Font("Arial", 12, true), 335, 180, 122, 19,
        Qt::AlignRight | Qt::AlignTop);
    Label(frame, QStringLiteral("Warning: protected by copyright law. Patent pending."), comic, 10, 244, 457, 21);
    auto *ok = new QPushButton(QStringLiteral("&OK"), &window);
    ok->setFont(comic);
    ok->setGeometry(384, 224, 81, 33);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &app, &QApplication::quit);

    window.show();
    ok->setFocus();
    return app.exec();
}

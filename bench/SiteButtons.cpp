// Peer of the first opening of a site window: a bare main window whose Ctrl+S opens a plain Qt
// window of 24 push buttons at the site buttons' places, with the same captions and (unless
// built as the plain variant, PEER_PICTURES=0) the same shipped pictures, in the program's
// button font (Comic Sans MS 8.25 bold, Comic Neue standing in) and the Fusion style. The
// window is made when Ctrl+S comes, as the program's is on its first opening.

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QStyleFactory>
#include <QWidget>

namespace {

// CMake gives each of the two peers its value.
constexpr bool kPictures = PEER_PICTURES != 0;

struct Site {
    int row;
    int column;
    const char *caption;
    const char *picture;
};

// clang-format off
const Site kSites[24] = {
    {0, 0, " Billy Graham", "EvangelistSite.jpg"},     {0, 1, "Bible Gateway", "BibleGateway.jpg"},
    {0, 2, "Focus On The Family", "FocusOnTheFamily.jpg"}, {0, 3, "Amazing Bible", "AmazingBible.jpg"},
    {1, 0, "Promise Keepers", "PromiseKeepers.bmp"},   {1, 1, "Koinonia House", "KoinoniaHouse.jpg"},
    {1, 2, "Gospelcom.net", "GospelPortal.jpg"},       {1, 3, "Christian Caf\u00e9", "ChristianCafe.jpg"},
    {2, 0, "Online Scripture", "OnlineScripture.jpg"}, {2, 1, "Answers In Genesis", "AnswersInGenesis.jpg"},
    {2, 2, " eHarmony", "eHarmony.jpg"},               {2, 3, "Easton's Bible Dictionary", "EastonsBibleDictionary.jpg"},
    {3, 0, "Crosswalk", "Crosswalk.jpg"},              {3, 1, "Bible on the Web", "BibleontheWeb.jpg"},
    {3, 2, "Harvest Online", "HarvestOnline.jpg"},     {3, 3, "Nave's Topical Bible", "NavesTopicalBible.jpg"},
    {4, 0, "Christianity Today", "ChristianityToday.jpg"}, {4, 1, "Sermon Search", "SermonSearch.jpg"},
    {4, 2, "CrossDaily", "CrossDaily.jpg"},            {4, 3, "ChristianAnswers .net", "ChristianAnswers.jpg"},
    {5, 0, "Blue Letter Bible", "BlueLetterBible.jpg"}, {5, 1, "Christian Headlines", "ChristianHeadlines.jpg"},
    {5, 2, "The Bible Source", "TheBibleSource.jpg"},  {5, 3, "The Bible Master", "TheBibleMaster.bmp"},
};
// clang-format on

// Pixels at 96 dpi: columns 0, 168, 336 and 496 from the first button at (16, 24) in the
// frame, which stands at (8, 8) in the window; rows 64 apart; buttons 113 x 43.
constexpr int kColumns[4] = {0, 168, 336, 496};

QFont ButtonFont()
{
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

QWidget *MakeSiteWindow()
{
    auto *window = new QWidget(nullptr,
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint);
    window->setWindowTitle(QStringLiteral("Desktop Shortcuts"));
    window->setFixedSize(672, 489);
    auto *frame
        = new QGroupBox(QStringLiteral("Desktop - Click on picture button to add shortcut to your Desktop"), window);
    frame->setGeometry(8, 8, 649, 409);
    const QFont font = ButtonFont();
    for (const Site &site : kSites) {
        auto *button = new QPushButton(QString::fromUtf8(site.caption), frame);
        button->setFont(font);
        button->setGeometry(16 + kColumns[site.column], 24 + site.row * 64, 113, 43);
        if (kPictures) {
            const QPixmap picture(QStringLiteral(":/peer/sites/") + QString::fromLatin1(site.picture));
            button->setIcon(QIcon(picture));
            button->setIconSize(picture.size());
        }
    }
    return window;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue")});
    QApplication app(argc, argv);

    // The main window shows one text in the buttons' font, as the program's main window has
    // its texts up before Ctrl+S: the font is loaded before the site window is made, on both
    // sides.
    QWidget main;
    main.resize(492, 283);
    QLabel text(QStringLiteral("Desktop Shortcuts..."), &main);
    text.setFont(ButtonFont());
    text.move(24, 120);
    QWidget *sites = nullptr;
    QShortcut open(QKeySequence(QStringLiteral("Ctrl+S")), &main);
    QObject::connect(&open, &QShortcut::activated, [&] {
        if (!sites)
            sites = MakeSiteWindow();
        sites->show();
    });
    main.show();
    const int status = app.exec();
    delete sites;
    return status;
}

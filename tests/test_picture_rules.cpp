// The picture renderer refuses a drawing that breaks the rules a drawing keeps, naming the file
// and why, and stops the build: a face that is not installed (librsvg would quietly draw another),
// letters too small to read on a button, an embedded raster, a wallpaper without the box its
// thumbnail is cut from. Each case is one small drawing in a scratch resource folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char kGoodBanner[]
    = "<svg xmlns='http://www.w3.org/2000/svg' width='113' height='20' viewBox='0 0 113 20'>"
      "<rect width='113' height='20' fill='#1b4f9c'/>"
      "<text x='8' y='15' font-family='Lato' font-weight='900' font-size='12' fill='#fff'>Banner</text>"
      "</svg>";

QString Banner(const QString &text)
{
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='113' height='20' viewBox='0 0 113 20'>"
                          "<rect width='113' height='20' fill='#1b4f9c'/>"
                          "%1"
                          "</svg>")
        .arg(text);
}

QString Wallpaper(const QString &guides)
{
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='1920' height='1080' viewBox='0 0 1920 1080'>"
                          "<rect width='1920' height='1080' fill='#345'/>"
                          "<circle cx='960' cy='540' r='300' fill='#fc6'/>"
                          "<g id='guides' style='display:none'>%1</g>"
                          "</svg>")
        .arg(guides);
}

struct Run {
    int status = -1;
    QString errors;
};

Run RenderFolder(const QString &folder)
{
    QProcess process;
    process.start(QStringLiteral(VELLORY_ASSETS_PROGRAM), {folder});
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardError())};
}

bool Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestPictureRules : public QObject {
    Q_OBJECT

private slots:
    void drawingIsRefused_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<QString>("why");
        const QString banner = QStringLiteral("sites/Test jpeg\n");
        const QString wallpaper = QStringLiteral("backgrounds/Test wallpaper\n");
        QTest::newRow("a face that is not installed")
            << banner
            << Banner(QStringLiteral("<text x='8' y='15' font-family='Comic Sans MS' font-size='12'>Banner</text>"))
            << QStringLiteral("the font \"Comic Sans MS\" is not installed");
        QTest::newRow("several faces to choose from")
            << banner
            << Banner(QStringLiteral("<text x='8' y='15' font-family='Lato, sans-serif' font-size='12'>B</text>"))
            << QStringLiteral("names several families");
        QTest::newRow("text without a face")
            << banner << Banner(QStringLiteral("<text x='8' y='15' font-size='12'>Banner</text>"))
            << QStringLiteral("text without a font-family");
        QTest::newRow("capitals under 7 pixels")
            << banner << Banner(QStringLiteral("<text x='8' y='15' font-family='Lato' font-size='9'>Banner</text>"))
            << QStringLiteral("\"Banner\" has capitals 6.4 pixels high at 1x");
        QTest::newRow("capitals made small by a transform")
            << banner
            << Banner(QStringLiteral(
                   "<g transform='scale(0.5)'><text x='8' y='30' font-family='Lato' font-size='12'>Banner</text></g>"))
            << QStringLiteral("has capitals 4.3 pixels high");
        QTest::newRow("a face inherited from the group is measured too")
            << banner
            << Banner(QStringLiteral("<g style='font-family:Lato;font-size:8px'><text x='8' y='15'>Banner</text></g>"))
            << QStringLiteral("has capitals 5.7 pixels high");
        QTest::newRow("an embedded raster")
            << banner
            << Banner(QStringLiteral("<image x='0' y='0' width='10' height='10' href='data:image/png;base64,'/>"))
            << QStringLiteral("holds no raster images");
        QTest::newRow("a wallpaper without a thumbnail box")
            << wallpaper << Wallpaper(QString()) << QStringLiteral("needs a rect with id \"thumbnail\"");
        QTest::newRow("a thumbnail box of another shape")
            << wallpaper
            << Wallpaper(QStringLiteral("<rect id='thumbnail' x='400' y='300' width='1000' height='300'/>"))
            << QStringLiteral("the thumbnail box is 93.3:28");
        QTest::newRow("an installer picture that its page would stretch")
            << QStringLiteral("installer/Test installer\n")
            << QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='164' height='300'>"
                              "<rect width='164' height='300' fill='#234'/></svg>")
            << QStringLiteral("an installer picture is drawn at 164 x 314 (its pages' side) or 150 x 57 (their "
                              "header), not 164 x 300");
        QTest::newRow("a thumbnail box beyond the frame")
            << wallpaper
            << Wallpaper(QStringLiteral("<rect id='thumbnail' x='1000' y='300' width='1000' height='280'/>"))
            << QStringLiteral("needs a rect with id \"thumbnail\" inside the frame");
    }
    void drawingIsRefused()
    {
        QFETCH(QString, list);
        QFETCH(QString, drawing);
        QFETCH(QString, why);
        QTemporaryDir folder;
        const QString name = list.section(QLatin1Char(' '), 0, 0);
        QVERIFY(Write(folder.filePath(QStringLiteral("pictures.txt")), list.toUtf8()));
        QVERIFY(Write(folder.filePath(name + QStringLiteral(".svg")), drawing.toUtf8()));
        const Run run = RenderFolder(folder.path());
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(QDir(folder.path()).filePath(name + QStringLiteral(".svg"))),
            qPrintable(QStringLiteral("the message does not name the drawing: ") + run.errors));
        QVERIFY2(run.errors.contains(why), qPrintable(run.errors));
    }

    // The same folder with a drawing that keeps the rules renders: the cases above fail for their
    // rule, not for the folder.
    void drawingThatKeepsTheRulesRenders()
    {
        QTemporaryDir folder;
        QVERIFY(Write(folder.filePath(QStringLiteral("pictures.txt")),
            "sites/Test jpeg\nbackgrounds/Test wallpaper\ninstaller/Test installer\n"));
        QVERIFY(Write(folder.filePath(QStringLiteral("installer/Test.svg")),
            "<svg xmlns='http://www.w3.org/2000/svg' width='150' height='57'><rect width='150' height='57' "
            "fill='#fff'/></svg>"));
        QVERIFY(Write(folder.filePath(QStringLiteral("sites/Test.svg")), kGoodBanner));
        QVERIFY(Write(folder.filePath(QStringLiteral("backgrounds/Test.svg")),
            Wallpaper(QStringLiteral("<rect id='thumbnail' x='460' y='400' width='1000' height='280'/>")).toUtf8()));
        const Run run = RenderFolder(folder.path());
        QCOMPARE(run.status, 0);
        for (const char *file : {"sites/Test.jpg", "sites/Test@1.5x.jpg", "sites/Test@2x.jpg", "backgrounds/Test.bmp",
                 "backgrounds/Test@1.5x.jpg", "backgrounds/Test@2x.jpg", "vellory.qrc"})
            QVERIFY2(QFile::exists(folder.filePath(QLatin1String(file))), file);
        QCOMPARE(QImage(folder.filePath(QStringLiteral("sites/Test@1.5x.jpg"))).size(), QSize(170, 30));
        QCOMPARE(QImage(folder.filePath(QStringLiteral("backgrounds/Test@1.5x.jpg"))).size(), QSize(150, 113));
        // The installer's pictures are the build's, never committed beside the drawings.
        QCOMPARE(QDir(folder.filePath(QStringLiteral("installer"))).entryList(QDir::Files),
            QStringList {QStringLiteral("Test.svg")});
        QFile qrc(folder.filePath(QStringLiteral("vellory.qrc")));
        QVERIFY(qrc.open(QIODevice::ReadOnly));
        QVERIFY(!qrc.readAll().contains("installer"));
    }

    // What the installer packs: the drawings of resources/installer as uncompressed 24-bit
    // bitmaps at the size of the controls that show them at 96 dpi.
    void installerPicturesAreWindowsBitmaps()
    {
        QTemporaryDir folder;
        QProcess process;
        process.start(QStringLiteral(VELLORY_ASSETS_PROGRAM), {QStringLiteral("--installer"), folder.path()});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
            (QStringList {QStringLiteral("header.bmp"), QStringLiteral("welcome.bmp")}));
        const struct {
            const char *file;
            qint32 width, height;
        } pictures[] = {{"header.bmp", 150, 57}, {"welcome.bmp", 164, 314}};
        for (const auto &picture : pictures) {
            QFile file(folder.filePath(QLatin1String(picture.file)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const auto field = [&](int at, int size) {
                qint64 value = 0;
                for (int i = size - 1; i >= 0; --i)
                    value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
                return value;
            };
            QVERIFY2(bytes.size() >= 54 && bytes.startsWith("BM"), picture.file);
            QCOMPARE(field(18, 4), picture.width);
            QCOMPARE(field(22, 4), picture.height);
            QCOMPARE(field(28, 2), 24);  // bits per pixel
            QCOMPARE(field(30, 4), 0);   // BI_RGB: uncompressed
            // Rows of 3 bytes a pixel, padded to 4 bytes.
            QCOMPARE(bytes.size(), 54 + (picture.width * 3 + 3) / 4 * 4 * picture.height);
        }
        // The header sits at the right of the pages' white header: its left edge is that white.
        const QImage header(folder.filePath(QStringLiteral("header.bmp")));
        for (int y = 0; y < header.height(); ++y)
            QCOMPARE(header.pixel(0, y), qRgb(255, 255, 255));
    }
};

QTEST_GUILESS_MAIN(TestPictureRules)
#include "test_picture_rules.moc"

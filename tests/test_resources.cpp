// Checks the pictures compiled into the program: every alias the windows ask for resolves, decodes,
// has the pixel size its box expects, and is stored in the file format the rest of the program
// (and the desktop, for the window icon) relies on.

#include "resources/Resources.h"
#include "support/SiteFacts.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QSize>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

enum class Format { Png, Jpeg, Bmp24, Bmp32 };

struct Expected {
    const char *alias;
    Format format;
    int width;
    int height;
};

// What the windows were laid out for: icons and wallpaper thumbnails here, the sites' banners
// with the other facts of the sites.
const Expected kOtherPictures[] = {
    {"icons/window", Format::Bmp24, 32, 32},
    {"icons/main", Format::Png, 64, 64},
    {"splash/logo", Format::Png, 145, 127},

    {"backgrounds/Abraham", Format::Bmp32, 100, 75},
    {"backgrounds/Armor", Format::Bmp32, 100, 75},
    {"backgrounds/Attitude", Format::Bmp32, 100, 75},
    {"backgrounds/BannerOverMe", Format::Bmp32, 94, 75},
    {"backgrounds/Beginning", Format::Bmp32, 100, 75},
    {"backgrounds/Calvary", Format::Bmp32, 100, 75},
    {"backgrounds/Christian", Format::Bmp32, 100, 75},
    {"backgrounds/Daniel", Format::Bmp32, 100, 75},
    {"backgrounds/Easter1", Format::Bmp32, 100, 75},
    {"backgrounds/Easter", Format::Bmp32, 100, 75},
    {"backgrounds/Fishers", Format::Bmp32, 100, 75},
    {"backgrounds/Flags", Format::Bmp32, 100, 75},
    {"backgrounds/Freedom", Format::Bmp32, 100, 75},
    {"backgrounds/GotJesus", Format::Bmp32, 100, 75},
    {"backgrounds/Hammer", Format::Bmp32, 100, 75},
    {"backgrounds/Heavens", Format::Bmp32, 100, 75},
    {"backgrounds/Knowledge", Format::Bmp32, 100, 75},
    {"backgrounds/Nativity", Format::Bmp32, 100, 75},
    {"backgrounds/NOTW", Format::Bmp32, 100, 75},
    {"backgrounds/Restart", Format::Bmp32, 100, 75},
    {"backgrounds/Sky", Format::Bmp32, 100, 75},
    {"backgrounds/Stars", Format::Bmp32, 100, 75},
    {"backgrounds/Waters", Format::Bmp32, 100, 75},
    {"backgrounds/World", Format::Bmp32, 100, 75},
};

// For screens that scale by 1.5 (Windows at 144 dpi) and by 2: the icons and the splash logo as
// PNG, keeping their transparency; the button pictures as JPEG, which keeps the program small.
const char *const kKeepTransparency[] = {"icons/window", "icons/main", "splash/logo"};

QList<Expected> OneTimesPictures()
{
    QList<Expected> pictures(std::begin(kOtherPictures), std::end(kOtherPictures));
    for (const vellory::test::SiteFact &site : vellory::test::kSiteFacts) {
        const Format format = site.pictureFormat == vellory::test::PictureFormat::Jpeg ? Format::Jpeg : Format::Bmp32;
        pictures.append({site.picture.data(), format, site.pictureWidth, site.pictureHeight});
    }
    return pictures;
}

// Aliases outlive the lists they were made from.
const char *Keep(const QByteArray &text)
{
    static QList<QByteArray> kept;
    kept.append(text);
    return kept.last().constData();
}

// Half pixels round up: a 113 x 43 button is 170 x 65 at 1.5.
QList<Expected> AllPictures()
{
    QList<Expected> pictures = OneTimesPictures();
    for (const Expected &picture : OneTimesPictures()) {
        const bool transparent = std::any_of(std::begin(kKeepTransparency), std::end(kKeepTransparency),
            [&](const char *alias) { return QByteArray(picture.alias) == alias; });
        const Format format = transparent ? Format::Png : Format::Jpeg;
        pictures.append({Keep(QByteArray(picture.alias) + "@1.5x"), format, (picture.width * 3 + 1) / 2,
            (picture.height * 3 + 1) / 2});
        pictures.append({Keep(QByteArray(picture.alias) + "@2x"), format, picture.width * 2, picture.height * 2});
    }
    return pictures;
}

// The pictures that stand on the 1700 x 650 twip buttons of the site and wallpaper windows.
QList<Expected> ButtonPictures()
{
    QList<Expected> pictures;
    for (const Expected &picture : AllPictures())
        if (QByteArray(picture.alias).startsWith("sites/") || QByteArray(picture.alias).startsWith("backgrounds/"))
            pictures.append(picture);
    return pictures;
}

// A 650 twip button at 96 dpi leaves 28 rows above its caption; a taller picture is centred
// there and loses its top and bottom. At 1.5 and twice the pixels the band is 42 and 56 rows.
constexpr int kShownRows = 28;

// How many times the pixels of its 1x drawing a picture has, by its alias.
double ScaleOf(const QByteArray &alias)
{
    return alias.endsWith("@2x") ? 2.0 : alias.endsWith("@1.5x") ? 1.5 : 1.0;
}

double Brightness(QRgb c)
{
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// Sobel gradient magnitude of the brightness, one value per pixel (the outermost pixels stay 0):
// where a picture has its detail, lettering and outlines.
std::vector<double> EdgeMap(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    std::vector<double> grey(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            grey[std::size_t(y) * w + x] = Brightness(image.pixel(x, y));
        }
    std::vector<double> edges(grey.size(), 0.0);
    const auto at = [&](int x, int y) { return grey[std::size_t(y) * w + x]; };
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            const double gx = at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) - at(x - 1, y - 1)
                - 2 * at(x - 1, y) - at(x - 1, y + 1);
            const double gy = at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) - at(x - 1, y - 1)
                - 2 * at(x, y - 1) - at(x + 1, y - 1);
            edges[std::size_t(y) * w + x] = std::sqrt(gx * gx + gy * gy);
        }
    return edges;
}

// The edge map shrunk onto a fixed grid by averaging, so banners of any size compare.
std::vector<double> EdgeGrid(const QImage &image, int columns, int rows)
{
    const std::vector<double> edges = EdgeMap(image);
    std::vector<double> grid(std::size_t(columns) * rows, 0.0);
    std::vector<int> counts(grid.size(), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::size_t cell = std::size_t(y * rows / image.height()) * columns + x * columns / image.width();
            grid[cell] += edges[std::size_t(y) * image.width() + x];
            ++counts[cell];
        }
    for (std::size_t i = 0; i < grid.size(); ++i)
        grid[i] /= std::max(1, counts[i]);
    return grid;
}

// Pearson correlation: 1 for the same pattern of edges, whatever their strength.
double Correlation(const std::vector<double> &a, const std::vector<double> &b)
{
    const double n = double(a.size());
    double meanA = 0, meanB = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        meanA += a[i] / n;
        meanB += b[i] / n;
    }
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 1.0;
}

quint32 readLe(const QByteArray &bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

QByteArray rawBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

}  // namespace

Q_DECLARE_METATYPE(Format)

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { vellory::InitResources(); }

    void picture_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Format>("format");
        QTest::addColumn<QSize>("size");
        for (const Expected &picture : AllPictures())
            QTest::newRow(picture.alias) << QStringLiteral(":/") + QLatin1String(picture.alias) << picture.format
                                         << QSize(picture.width, picture.height);
    }

    // Decodes through QImage, as the windows do, at the size its box was laid out for, and is not
    // a blank: a picture of one flat colour means the generator drew nothing.
    void picture()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QVERIFY2(QFile::exists(path), qPrintable(path + QStringLiteral(" is not in the resources")));
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(" does not decode")));
        QCOMPARE(image.size(), size);

        const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < rgb.height() && colours.size() < 8; ++y)
            for (int x = 0; x < rgb.width() && colours.size() < 8; ++x)
                colours.insert(rgb.pixel(x, y));
        QVERIFY2(colours.size() >= 8, qPrintable(path + QStringLiteral(" is nearly a single colour")));
    }

    // The stored bytes are in the promised format, whatever the alias says: the alias has no suffix.
    void fileFormat_data() { picture_data(); }
    void fileFormat()
    {
        QFETCH(QString, path);
        QFETCH(Format, format);
        QFETCH(QSize, size);
        const QByteArray bytes = rawBytes(path);
        QVERIFY2(bytes.size() > 32, qPrintable(path + QStringLiteral(" is missing or truncated")));

        QImageReader reader(path);
        switch (format) {
        case Format::Png:
            QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
            QCOMPARE(reader.format(), QByteArray("png"));
            break;
        case Format::Jpeg:
            QCOMPARE(static_cast<unsigned char>(bytes.at(0)), 0xFFu);
            QCOMPARE(static_cast<unsigned char>(bytes.at(1)), 0xD8u);
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            break;
        case Format::Bmp24:
        case Format::Bmp32: {
            QVERIFY(bytes.startsWith("BM"));
            QCOMPARE(reader.format(), QByteArray("bmp"));
            QCOMPARE(readLe(bytes, 2, 4), static_cast<quint32>(bytes.size()));  // bfSize
            QCOMPARE(readLe(bytes, 14, 4), 40u);                                // BITMAPINFOHEADER
            QCOMPARE(readLe(bytes, 18, 4), static_cast<quint32>(size.width()));
            QCOMPARE(readLe(bytes, 22, 4), static_cast<quint32>(size.height()));  // positive: bottom-up
            QCOMPARE(readLe(bytes, 28, 2), format == Format::Bmp32 ? 32u : 24u);  // biBitCount
            QCOMPARE(readLe(bytes, 30, 4), 0u);                                   // BI_RGB, uncompressed
            const quint32 rowBytes = ((static_cast<quint32>(size.width()) * readLe(bytes, 28, 2) + 31) / 32) * 4;
            QCOMPARE(static_cast<quint32>(bytes.size()) - readLe(bytes, 10, 4), rowBytes * size.height());
            break;
        }
        }
    }

    // Qt's own bitmap reader (the one the windows use) must accept the hand-written 32-bit files
    // and see them as opaque pictures of the right size.
    void bitmap32Decodes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        for (const Expected &picture : AllPictures())
            if (picture.format == Format::Bmp32)
                QTest::newRow(picture.alias)
                    << QStringLiteral(":/") + QLatin1String(picture.alias) << QSize(picture.width, picture.height);
    }
    void bitmap32Decodes()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QImageReader reader(path, "bmp");
        QCOMPARE(reader.size(), size);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);
        QVERIFY(!image.hasAlphaChannel() || image.convertToFormat(QImage::Format_ARGB32).pixel(0, 0) >> 24 == 0xff);

        // The first stored row is the bottom of the picture: compare a decoded pixel with its bytes.
        const QByteArray bytes = rawBytes(path);
        const int offset = static_cast<int>(readLe(bytes, 10, 4));
        const QRgb bottomLeft = image.pixel(0, size.height() - 1);
        QCOMPARE(static_cast<unsigned char>(bytes.at(offset)), static_cast<unsigned char>(qBlue(bottomLeft)));
        QCOMPARE(static_cast<unsigned char>(bytes.at(offset + 1)), static_cast<unsigned char>(qGreen(bottomLeft)));
        QCOMPARE(static_cast<unsigned char>(bytes.at(offset + 2)), static_cast<unsigned char>(qRed(bottomLeft)));
    }

    // What a button shows of its picture is the middle band of 28 rows (twice that at twice the
    // pixels). At least 90% of the picture's edge energy (the sum of its Sobel gradient
    // magnitudes) lies in that band, so its words and figure are on the button, not cut off.
    void buttonPictureFitsTheBand_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("band");
        for (const Expected &picture : ButtonPictures())
            QTest::newRow(picture.alias) << QStringLiteral(":/") + QLatin1String(picture.alias)
                                         << int(std::lround(kShownRows * ScaleOf(picture.alias)));
    }
    void buttonPictureFitsTheBand()
    {
        QFETCH(QString, path);
        QFETCH(int, band);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(" does not decode")));
        const std::vector<double> edges = EdgeMap(image);
        const int top = std::max(0, (image.height() - band + 1) / 2);
        const int bottom = std::min(image.height(), top + band);
        double inside = 0, total = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const double e = edges[std::size_t(y) * image.width() + x];
                total += e;
                if (y >= top && y < bottom)
                    inside += e;
            }
        QVERIFY2(total > 0, qPrintable(path + QStringLiteral(" has no edges at all")));
        QVERIFY2(inside >= 0.9 * total,
            qPrintable(QStringLiteral("%1: only %2% of its edges lie in rows %3..%4")
                           .arg(path)
                           .arg(100 * inside / total, 0, 'f', 1)
                           .arg(top)
                           .arg(bottom - 1)));
    }

    // A banner as wide as its button is clipped to the area inside the focus cue, whose line lies
    // 4 pixels inside the button's edge, so its outer 5 pixels on the left and the right (scaled
    // with the drawing, rounded down) hold no letter or emblem: within the rows the button shows,
    // no two neighbouring pixels there differ in brightness by more than a gentle gradient or the
    // codec's ripples would.
    void wideBannersKeepTheirSidesCalm_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<double>("scale");
        for (const Expected &picture : ButtonPictures())
            if (QByteArray(picture.alias).startsWith("sites/")
                && picture.width == int(std::lround(113 * ScaleOf(picture.alias))))
                QTest::newRow(picture.alias)
                    << QStringLiteral(":/") + QLatin1String(picture.alias) << ScaleOf(picture.alias);
    }
    void wideBannersKeepTheirSidesCalm()
    {
        QFETCH(QString, path);
        QFETCH(double, scale);
        const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(" does not decode")));
        const int strip = int(std::floor(5 * scale));
        const int band = int(std::lround(kShownRows * scale));
        const int top = std::max(0, (image.height() - band + 1) / 2);
        const int bottom = std::min(image.height(), top + band);
        double steepest = 0;
        QPoint where;
        for (int y = top; y < bottom; ++y)
            for (int side = 0; side < 2; ++side)
                for (int i = 0; i < strip; ++i) {
                    const int x = side == 0 ? i : image.width() - 1 - i;
                    const int inward = side == 0 ? x + 1 : x - 1;
                    double step = i + 1 < strip
                        ? std::abs(Brightness(image.pixel(x, y)) - Brightness(image.pixel(inward, y)))
                        : 0;
                    if (y + 1 < bottom)
                        step = std::max(
                            step, std::abs(Brightness(image.pixel(x, y)) - Brightness(image.pixel(x, y + 1))));
                    if (step > steepest) {
                        steepest = step;
                        where = QPoint(x, y);
                    }
                }
        QVERIFY2(steepest <= 24,
            qPrintable(QStringLiteral("%1: an edge of %2 levels at %3,%4, within %5 pixels of its side")
                           .arg(path)
                           .arg(steepest, 0, 'f', 0)
                           .arg(where.x())
                           .arg(where.y())
                           .arg(strip)));
    }

    // Every site has a banner of its own, not one layout recoloured: the edge maps of any two
    // banners, each averaged onto a 56 x 14 grid, correlate (Pearson) below 0.8. A template with
    // only the name changed keeps its frame, emblem and stripes where they were and comes close.
    void bannersDiffer()
    {
        QList<std::pair<QString, std::vector<double>>> maps;
        for (const Expected &picture : ButtonPictures())
            if (QByteArray(picture.alias).startsWith("sites/") && ScaleOf(picture.alias) == 1.0)
                maps.append({QLatin1String(picture.alias),
                    EdgeGrid(QImage(QStringLiteral(":/") + QLatin1String(picture.alias)), 56, 14)});
        QCOMPARE(maps.size(), 24);
        QStringList alike;
        for (int i = 0; i < maps.size(); ++i)
            for (int j = i + 1; j < maps.size(); ++j) {
                const double r = Correlation(maps[i].second, maps[j].second);
                if (r >= 0.8)
                    alike.append(QStringLiteral("%1 ~ %2 (%3)").arg(maps[i].first, maps[j].first).arg(r, 0, 'f', 2));
            }
        QVERIFY2(alike.isEmpty(), qPrintable(alike.join(QStringLiteral(", "))));
    }

    // The main icon keeps its rounded corners transparent.
    void mainIconHasAlpha()
    {
        const QImage icon(QStringLiteral(":/icons/main"));
        QVERIFY(icon.hasAlphaChannel());
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
    }

    // The Windows program's icon holds the program icon at every size the shell asks for, from the
    // 16 pixels of a title bar to the 256 of a large icon view, each a PNG of its own size.
    void windowsIconHoldsEverySize()
    {
        const QByteArray bytes = rawBytes(QStringLiteral(VELLORY_RESOURCE_DIR "/icons/vellory.ico"));
        QVERIFY2(bytes.size() > 6, "resources/icons/vellory.ico is missing");
        QCOMPARE(readLe(bytes, 0, 2), 0u);  // reserved
        QCOMPARE(readLe(bytes, 2, 2), 1u);  // an icon, not a cursor
        const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
        QCOMPARE(readLe(bytes, 4, 2), quint32(std::size(sizes)));
        for (int i = 0; i < int(std::size(sizes)); ++i) {
            const int entry = 6 + 16 * i;
            const int side = sizes[i];
            QCOMPARE(int(readLe(bytes, entry, 1)), side % 256);  // 0 stands for 256
            QCOMPARE(int(readLe(bytes, entry + 1, 1)), side % 256);
            QCOMPARE(readLe(bytes, entry + 6, 2), 32u);  // bits per pixel
            const QByteArray data = bytes.mid(int(readLe(bytes, entry + 12, 4)), int(readLe(bytes, entry + 8, 4)));
            QVERIFY2(data.startsWith("\x89PNG"), qPrintable(QStringLiteral("the %1 px image is not a PNG").arg(side)));
            const QImage image = QImage::fromData(data, "PNG");
            QCOMPARE(image.size(), QSize(side, side));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
        }
    }

    // Every folder holds exactly the pictures above: nothing missing, nothing left over.
    void foldersHoldExactlyTheCatalogue()
    {
        QSet<QString> expected;
        for (const Expected &picture : AllPictures())
            expected.insert(QLatin1String(picture.alias));
        QSet<QString> found;
        for (const QString &folder : {QStringLiteral("icons"), QStringLiteral("splash"), QStringLiteral("sites"),
                 QStringLiteral("backgrounds")}) {
            const QStringList entries = QDir(QStringLiteral(":/") + folder).entryList(QDir::Files);
            QVERIFY2(!entries.isEmpty(), qPrintable(folder + QStringLiteral(" is empty")));
            for (const QString &entry : entries)
                found.insert(folder + QLatin1Char('/') + entry);
        }
        QCOMPARE(found, expected);
    }
};

QTEST_MAIN(TestResources)
#include "test_resources.moc"

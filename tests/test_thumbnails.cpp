// Each wallpaper button shows a detail of its wallpaper: the rows the button shows of the committed
// thumbnail are the box its drawing marks as "thumbnail", cut out of the wallpaper that Windows
// gets (1920 x 1080) and shrunk by averaging. A thumbnail drawn apart from its wallpaper, or a box
// moved without rendering the pictures again, fails here.

#include <QFile>
#include <QImage>
#include <QRectF>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

namespace {

struct Thumbnail {
    const char *key;
    int width;  // at 1x; 94 for the one button whose picture is narrower
};

const Thumbnail kThumbnails[] = {
    {"Abraham", 100},
    {"Armor", 100},
    {"Attitude", 100},
    {"BannerOverMe", 94},
    {"Beginning", 100},
    {"Calvary", 100},
    {"Christian", 100},
    {"Daniel", 100},
    {"Easter1", 100},
    {"Easter", 100},
    {"Fishers", 100},
    {"Flags", 100},
    {"Freedom", 100},
    {"GotJesus", 100},
    {"Hammer", 100},
    {"Heavens", 100},
    {"Knowledge", 100},
    {"Nativity", 100},
    {"NOTW", 100},
    {"Restart", 100},
    {"Sky", 100},
    {"Stars", 100},
    {"Waters", 100},
    {"World", 100},
};

// The box a drawing marks for its thumbnail: <rect id="thumbnail" x= y= width= height=>.
QRectF ThumbnailBox(const QString &svg)
{
    QFile file(svg);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("rect")
            && xml.attributes().value(QLatin1String("id")) == QLatin1String("thumbnail")) {
            const auto number = [&](const char *name) {
                return xml.attributes().value(QLatin1String(name)).toString().remove(QLatin1String("px")).toDouble();
            };
            return QRectF(number("x"), number("y"), number("width"), number("height"));
        }
    }
    return {};
}

// The mean colour of the wallpaper's pixels under one cell of the box, each weighted by how much
// of it the cell covers.
QRgb AverageOver(const QImage &image, double left, double top, double right, double bottom)
{
    double sum[3] = {0, 0, 0};
    double area = 0;
    for (int y = int(std::floor(top)); y < bottom; ++y)
        for (int x = int(std::floor(left)); x < right; ++x) {
            const double w = (std::min(x + 1.0, right) - std::max(double(x), left))
                * (std::min(y + 1.0, bottom) - std::max(double(y), top));
            const QRgb c = image.pixel(x, y);
            sum[0] += w * qRed(c);
            sum[1] += w * qGreen(c);
            sum[2] += w * qBlue(c);
            area += w;
        }
    return qRgb(int(std::lround(sum[0] / area)), int(std::lround(sum[1] / area)), int(std::lround(sum[2] / area)));
}

}  // namespace

class TestThumbnails : public QObject {
    Q_OBJECT

private slots:
    void thumbnailIsItsWallpapersDetail_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("committed");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("band");
        for (const Thumbnail &t : kThumbnails) {
            const QString key = QLatin1String(t.key);
            QTest::newRow(t.key) << key << t.width << key + QStringLiteral(".bmp") << 75 << 28;
            QTest::newRow(qPrintable(key + QStringLiteral("@2x")))
                << key << t.width * 2 << key + QStringLiteral("@2x.jpg") << 150 << 56;
        }
    }
    void thumbnailIsItsWallpapersDetail()
    {
        QFETCH(QString, key);
        QFETCH(int, width);
        QFETCH(QString, committed);
        QFETCH(int, height);
        QFETCH(int, band);
        const QString sources = QStringLiteral(VELLORY_RESOURCE_DIR "/backgrounds/");
        const QRectF box = ThumbnailBox(sources + key + QStringLiteral(".svg"));
        QVERIFY2(!box.isEmpty(), qPrintable(key + QStringLiteral(".svg marks no thumbnail box")));
        const QImage wallpaper = QImage(QStringLiteral(VELLORY_WALLPAPER_BMP_DIR "/") + key + QStringLiteral(".bmp"))
                                     .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(wallpaper.size(), QSize(1920, 1080));
        QVERIFY(QRectF(0, 0, 1920, 1080).contains(box));
        const QImage thumbnail = QImage(sources + committed).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(thumbnail.size(), QSize(width, height));

        const int top = (height - band + 1) / 2;
        double difference = 0;
        int far = 0;
        for (int y = 0; y < band; ++y)
            for (int x = 0; x < width; ++x) {
                const QRgb expected
                    = AverageOver(wallpaper, box.x() + box.width() * x / width, box.y() + box.height() * y / band,
                        box.x() + box.width() * (x + 1) / width, box.y() + box.height() * (y + 1) / band);
                const QRgb shown = thumbnail.pixel(x, top + y);
                const int d = std::max({std::abs(qRed(expected) - qRed(shown)),
                    std::abs(qGreen(expected) - qGreen(shown)), std::abs(qBlue(expected) - qBlue(shown))});
                difference += d;
                far += d > 48 ? 1 : 0;
            }
        const double mean = difference / (width * band);
        // A codec and rounding move a shade here and there; another detail or a shifted box moves far more.
        QVERIFY2(mean <= 4.0 && far <= width * band / 100,
            qPrintable(QStringLiteral("%1: the rows a button shows differ from the wallpaper's box by %2 levels "
                                      "on average, %3 pixels far off")
                           .arg(committed)
                           .arg(mean, 0, 'f', 2)
                           .arg(far)));
    }
};

QTEST_GUILESS_MAIN(TestThumbnails)
#include "test_thumbnails.moc"

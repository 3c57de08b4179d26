// Renders every picture Vellory ships from its SVG drawing under resources/ (listed in
// resources/pictures.txt): the committed pictures and the resource file that lists them, the
// full-size wallpapers and the icon theme's icons, and checks the committed pictures against
// fresh renders. Nothing is painted here: the drawings are the artwork, librsvg renders them.
//
//   vellory-assets <resource folder>      the pictures of its drawings and vellory.qrc, beside them
//   vellory-assets --wallpapers <linux folder> <bmp folder>
//   vellory-assets --icons <icon theme folder>
//   vellory-assets --installer <bmp folder>
//   vellory-assets --check <committed resource folder>
//   vellory-assets --preview <folder> <picture name>...   e.g. backgrounds/Sky sites/Crosswalk

#include "assets/ImageFiles.h"
#include "assets/Smoothing.h"
#include "assets/SvgDrawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

using namespace assets;

namespace {

enum class Role { WindowIcon, ProgramIcon, Logo, JpegBanner, Bmp32Banner, Wallpaper, Installer };

struct Picture {
    QString name;  // "sites/Crosswalk": the drawing is <name>.svg, the resource alias <name>
    Role role;
};

// The scales every committed picture is drawn at, and the suffix of each in its name.
struct Scale {
    double factor;
    const char *suffix;
};
constexpr Scale kScales[] = {{1.0, ""}, {1.5, "@1.5x"}, {2.0, "@2x"}};

// A button shows the middle 28 rows of its picture at 1x; a thumbnail is 75 rows high.
constexpr int kShownRows = 28;
constexpr int kThumbnailRows = 75;
// Letters smaller than this at 1x cannot be read on a button.
constexpr double kSmallestCapHeight = 7.0;
// The program icon at 1x (Form1's picture), and the sizes of the Windows icon and icon theme.
constexpr int kProgramIconSize = 64;
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The wallpapers: Windows gets bitmaps at the most common desktop size; Linux a larger JPEG.
constexpr QSize kWindowsWallpaper(1920, 1080);
constexpr QSize kLinuxWallpaper(3840, 2160);
// The installer's pictures fill their controls at 96 dpi: the welcome and finish pages' side, and
// the header of the pages between. NSIS stretches any other size to fit.
constexpr QSize kInstallerSide(164, 314);
constexpr QSize kInstallerHeader(150, 57);

int Scaled(int pixels, double factor)
{
    return static_cast<int>(std::lround(pixels * factor));
}

void Complain(const QString &what, const QString &why)
{
    std::fprintf(stderr, "vellory-assets: %s: %s\n", qPrintable(what), qPrintable(why));
}

bool ReadPictureList(const QString &resources, std::vector<Picture> *pictures)
{
    QFile file(QDir(resources).filePath(QStringLiteral("pictures.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Complain(file.fileName(), file.errorString());
        return false;
    }
    const std::pair<const char *, Role> roles[] = {{"window-icon", Role::WindowIcon},
        {"program-icon", Role::ProgramIcon}, {"logo", Role::Logo}, {"jpeg", Role::JpegBanner},
        {"bmp32", Role::Bmp32Banner}, {"wallpaper", Role::Wallpaper}, {"installer", Role::Installer}};
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const auto role = std::find_if(std::begin(roles), std::end(roles),
            [&](const auto &r) { return fields.size() == 2 && fields[1] == QLatin1String(r.first); });
        if (role == std::end(roles)) {
            Complain(QStringLiteral("%1:%2").arg(file.fileName()).arg(number), QStringLiteral("not \"<name> <kind>\""));
            return false;
        }
        pictures->push_back({fields[0], role->second});
    }
    return true;
}

// A drawing loaded, with the rules its kind keeps checked.
std::unique_ptr<SvgDrawing> LoadDrawing(const QString &resources, const Picture &picture)
{
    const QString path = QDir(resources).filePath(picture.name + QStringLiteral(".svg"));
    QString error;
    std::unique_ptr<SvgDrawing> drawing = SvgDrawing::Load(path, &error);
    if (!drawing) {
        Complain(path, error);
        return nullptr;
    }
    if (picture.role == Role::Wallpaper) {
        QRectF box;
        if (drawing->size() != QSizeF(kWindowsWallpaper)) {
            Complain(path, QStringLiteral("a wallpaper is drawn at 1920 x 1080"));
            return nullptr;
        }
        if (!drawing->Guide(QStringLiteral("thumbnail"), &box) || box.isEmpty()
            || !QRectF(QPointF(0, 0), drawing->size()).contains(box)) {
            Complain(path, QStringLiteral("needs a rect with id \"thumbnail\" inside the frame, without transform"));
            return nullptr;
        }
        const double width = kShownRows * box.width() / box.height();
        if (std::abs(width - 100) > 0.3 && std::abs(width - 94) > 0.3) {
            Complain(path, QStringLiteral("the thumbnail box is %1:28, not 100:28 or 94:28").arg(width, 0, 'f', 1));
            return nullptr;
        }
        return drawing;
    }
    if (picture.role == Role::Installer && drawing->size() != QSizeF(kInstallerSide)
        && drawing->size() != QSizeF(kInstallerHeader)) {
        Complain(path,
            QStringLiteral("an installer picture is drawn at 164 x 314 (its pages' side) or 150 x 57 (their "
                           "header), not %1 x %2")
                .arg(drawing->size().width())
                .arg(drawing->size().height()));
        return nullptr;
    }
    // On the small pictures every letter must be readable at 1x.
    const double scale = picture.role == Role::ProgramIcon ? kProgramIconSize / drawing->size().width() : 1.0;
    for (const TextRun &run : drawing->texts()) {
        const double cap = CapHeightPerPixel(run.family, run.weight, run.italic) * run.pixelSize * scale;
        if (cap < kSmallestCapHeight - 0.05) {
            Complain(QStringLiteral("%1:%2").arg(path).arg(run.line),
                QStringLiteral("\"%1\" has capitals %2 pixels high at 1x; at least %3 are readable")
                    .arg(run.text)
                    .arg(cap, 0, 'f', 1)
                    .arg(kSmallestCapHeight));
            return nullptr;
        }
    }
    return drawing;
}

QImage OnWhite(const QImage &image)
{
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter p(&opaque);
    p.drawImage(0, 0, image);
    return opaque;
}

// A picture that fills a screen or a page, opaque and dithered: the wallpaper as Windows gets it
// and every thumbnail is cut from (1920 x 1080), and the installer's pictures.
QImage RenderWallpaper(const SvgDrawing &drawing, const QString &name, const QSize &size, QString *error)
{
    const QImage rendered = drawing.Render(size, error);
    if (rendered.isNull())
        return {};
    return DitherSmoothAreas(OnWhite(rendered), SeedFor(name));
}

// The median colour of one row, channel by channel: its ground, whatever stands in front of it.
QRgb RowMedian(const QImage &image, int y)
{
    std::vector<int> channels[3];
    const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
        channels[0].push_back(qRed(line[x]));
        channels[1].push_back(qGreen(line[x]));
        channels[2].push_back(qBlue(line[x]));
    }
    int median[3];
    for (int c = 0; c < 3; ++c) {
        auto middle = channels[c].begin() + channels[c].size() / 2;
        std::nth_element(channels[c].begin(), middle, channels[c].end());
        median[c] = *middle;
    }
    return qRgb(median[0], median[1], median[2]);
}

// The thumbnail at one scale: the rows a button shows are the box the artist marked, shrunk by
// averaging. The rows it hides above and below are the plain median colour of the band's first
// and last row: they hold no edges, so that what the button shows carries the picture.
QImage CutThumbnail(const QImage &wallpaper, const QRectF &box, double factor)
{
    const int width = Scaled(static_cast<int>(std::lround(kShownRows * box.width() / box.height())), factor);
    const int height = Scaled(kThumbnailRows, factor);
    const int band = Scaled(kShownRows, factor);
    const int top = (height - band + 1) / 2;
    const QImage shown = ShrinkByAveraging(wallpaper, box, QSize(width, band)).convertToFormat(QImage::Format_RGB32);
    const QRgb grounds[2] = {RowMedian(shown, 0), RowMedian(shown, band - 1)};

    QImage thumbnail(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(thumbnail.scanLine(y));
        if (y < top || y >= top + band) {
            std::fill_n(line, width, grounds[y < top ? 0 : 1]);
            continue;
        }
        std::copy_n(reinterpret_cast<const QRgb *>(shown.constScanLine(y - top)), width, line);
    }
    return thumbnail;
}

// Writes pictures under the output folder and remembers them for the resource file.
class AssetWriter {
public:
    explicit AssetWriter(const QString &root)
        : m_root(root)
    {
    }

    void Write(const QString &alias, FileKind kind, const QImage &image)
    {
        QString error;
        const QByteArray bytes = Encode(image, kind, &error);
        if (bytes.isEmpty()) {
            Fail(alias, error);
            return;
        }
        const QString relative = alias + QLatin1Char('.') + QLatin1String(SuffixOf(kind));
        if (Store(relative, bytes))
            m_entries.emplace_back(alias, relative);
    }

    // Kept out of the resource file: only the Windows program's resource script takes it.
    void WriteIcon(const QString &relative, const std::vector<QImage> &images)
    {
        QString error;
        const QByteArray bytes = EncodeIcon(images, &error);
        if (bytes.isEmpty())
            Fail(relative, error);
        else
            Store(relative, bytes);
    }

    // One resource file for everything, with aliases, so the program asks for ":/sites/Crosswalk"
    // and never needs to know which pictures are bitmaps and which are JPEGs.
    void WriteResourceFile()
    {
        QByteArray text;
        QTextStream out(&text);
        out << "<!DOCTYPE RCC>\n"
            << "<!-- Written by tools/make_assets.cpp from pictures.txt; regenerate with the \"assets\" build target. "
               "-->\n"
            << "<RCC version=\"1.0\">\n"
            << "    <qresource prefix=\"/\">\n";
        for (const auto &[alias, file] : m_entries)
            out << "        <file alias=\"" << alias << "\">" << file << "</file>\n";
        out << "    </qresource>\n"
            << "</RCC>\n";
        out.flush();
        Store(QStringLiteral("vellory.qrc"), text);
    }

    void Fail(const QString &what, const QString &why)
    {
        Complain(what, why);
        m_ok = false;
    }
    bool ok() const { return m_ok; }
    int changed() const { return m_changed; }
    int total() const { return m_total; }

private:
    // Leaves files that did not change untouched, so regenerating does not force a rebuild.
    bool Store(const QString &relative, const QByteArray &bytes)
    {
        ++m_total;
        const QString path = m_root.filePath(relative);
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            Fail(relative, QStringLiteral("cannot create its folder"));
            return false;
        }
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
            return true;
        existing.close();
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            Fail(relative, file.errorString());
            return false;
        }
        ++m_changed;
        return true;
    }

    QDir m_root;
    std::vector<std::pair<QString, QString>> m_entries;
    bool m_ok = true;
    int m_changed = 0;
    int m_total = 0;
};

// The program icon at every size the desktops and Windows ask for, kIconSizes in order; an image
// that could not be rendered is null, with *error set.
std::vector<QImage> IconImages(const SvgDrawing &drawing, QString *error)
{
    std::vector<QImage> images;
    for (int side : kIconSizes)
        images.push_back(drawing.Render(QSize(side, side), error));
    return images;
}

// Every committed picture of one drawing, at each scale.
void WritePicture(AssetWriter &out, const Picture &picture, const SvgDrawing &drawing)
{
    QString error;
    const QSize natural = drawing.size().toSize();
    for (const Scale &scale : kScales) {
        const QString alias = picture.name + QLatin1String(scale.suffix);
        const bool first = scale.factor == 1.0;
        QSize size(Scaled(natural.width(), scale.factor), Scaled(natural.height(), scale.factor));
        FileKind kind = FileKind::Png;
        switch (picture.role) {
        case Role::WindowIcon:
            kind = first ? FileKind::Bmp24 : FileKind::Png;
            break;
        case Role::ProgramIcon:
            size = QSize(Scaled(kProgramIconSize, scale.factor), Scaled(kProgramIconSize, scale.factor));
            break;
        case Role::Logo:
            break;
        case Role::JpegBanner:
        case Role::Bmp32Banner:
            kind = first && picture.role == Role::Bmp32Banner ? FileKind::Bmp32 : FileKind::Jpeg;
            break;
        case Role::Wallpaper:
            return;  // cut from the whole wallpaper: see WriteThumbnails
        case Role::Installer:
            return;  // rendered by the build for the installer alone: see WriteInstallerPictures
        }
        QImage image = drawing.Render(size, &error);
        if (image.isNull()) {
            out.Fail(alias, error);
            continue;
        }
        if (kind != FileKind::Png)
            image = OnWhite(image);
        out.Write(alias, kind, image);
    }
    if (picture.role == Role::ProgramIcon)
        out.WriteIcon(QStringLiteral("icons/vellory.ico"), IconImages(drawing, &error));
}

void WriteThumbnails(AssetWriter &out, const Picture &picture, const SvgDrawing &drawing)
{
    QString error;
    const QImage wallpaper = RenderWallpaper(drawing, picture.name, kWindowsWallpaper, &error);
    if (wallpaper.isNull()) {
        out.Fail(picture.name, error);
        return;
    }
    QRectF box;
    drawing.Guide(QStringLiteral("thumbnail"), &box);
    for (const Scale &scale : kScales)
        out.Write(picture.name + QLatin1String(scale.suffix), scale.factor == 1.0 ? FileKind::Bmp32 : FileKind::Jpeg,
            CutThumbnail(wallpaper, box, scale.factor));
}

bool SaveFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    Complain(path, file.errorString());
    return false;
}

// For the artist at work: the named drawings' pictures as the program gets them, and each
// wallpaper whole as Windows gets it, into a folder of one's own.
bool WritePreview(const QString &resources, const QString &folder, const QStringList &names)
{
    std::vector<Picture> pictures;
    if (!ReadPictureList(resources, &pictures))
        return false;
    AssetWriter out(folder);
    for (const QString &name : names) {
        const auto picture
            = std::find_if(pictures.begin(), pictures.end(), [&](const Picture &p) { return p.name == name; });
        const std::unique_ptr<SvgDrawing> drawing
            = picture == pictures.end() ? nullptr : LoadDrawing(resources, *picture);
        if (!drawing) {
            out.Fail(name, QStringLiteral("not a picture of the list, or its drawing is refused"));
            continue;
        }
        if (picture->role == Role::Installer) {
            QString error;
            const QImage image = RenderWallpaper(*drawing, name, drawing->size().toSize(), &error);
            if (image.isNull())
                out.Fail(name, error);
            else
                out.Write(name, FileKind::Png, image);
            continue;
        }
        if (picture->role != Role::Wallpaper) {
            WritePicture(out, *picture, *drawing);
            continue;
        }
        WriteThumbnails(out, *picture, *drawing);
        QString error;
        const QImage whole = RenderWallpaper(*drawing, name, kWindowsWallpaper, &error);
        out.Write(name + QStringLiteral("-1920"), FileKind::Png, whole);
    }
    return out.ok();
}

bool WriteResources(const QString &resources, const QString &folder)
{
    std::vector<Picture> pictures;
    if (!ReadPictureList(resources, &pictures))
        return false;
    AssetWriter out(folder);
    for (const Picture &picture : pictures) {
        const std::unique_ptr<SvgDrawing> drawing = LoadDrawing(resources, picture);
        if (!drawing) {
            out.Fail(picture.name, QStringLiteral("not rendered"));
            continue;
        }
        if (picture.role == Role::Wallpaper)
            WriteThumbnails(out, picture, *drawing);
        else
            WritePicture(out, picture, *drawing);
    }
    out.WriteResourceFile();
    std::printf("vellory-assets: %d files, %d changed, in %s\n", out.total(), out.changed(),
        qPrintable(QDir(folder).absolutePath()));
    return out.ok();
}

// The wallpapers themselves: a large JPEG for the Linux desktops, a 24-bit bitmap at 1920 x 1080
// for Windows (the path the program hands to the system names a .bmp).
bool WriteWallpapers(const QString &resources, const QString &linuxFolder, const QString &bmpFolder)
{
    std::vector<Picture> pictures;
    if (!ReadPictureList(resources, &pictures) || !QDir().mkpath(linuxFolder) || !QDir().mkpath(bmpFolder))
        return false;
    bool ok = true;
    int count = 0;
    for (const Picture &picture : pictures) {
        if (picture.role != Role::Wallpaper)
            continue;
        ++count;
        const std::unique_ptr<SvgDrawing> drawing = LoadDrawing(resources, picture);
        if (!drawing) {
            ok = false;
            continue;
        }
        const QString key = QFileInfo(picture.name).fileName();
        QString error;
        const QImage windows = RenderWallpaper(*drawing, picture.name, kWindowsWallpaper, &error);
        const QByteArray bmp = windows.isNull() ? QByteArray() : Encode(windows, FileKind::Bmp24, &error);
        const QImage large = RenderWallpaper(*drawing, picture.name, kLinuxWallpaper, &error);
        const QByteArray jpeg = large.isNull() ? QByteArray() : Encode(large, FileKind::Jpeg, &error);
        if (bmp.isEmpty() || jpeg.isEmpty()) {
            Complain(picture.name, error.isEmpty() ? QStringLiteral("cannot encode it") : error);
            ok = false;
            continue;
        }
        ok = SaveFile(QDir(bmpFolder).filePath(key + QStringLiteral(".bmp")), bmp) && ok;
        ok = SaveFile(QDir(linuxFolder).filePath(key + QStringLiteral(".jpg")), jpeg) && ok;
    }
    std::printf("vellory-assets: %d wallpapers in %s and %s\n", count, qPrintable(QDir(linuxFolder).absolutePath()),
        qPrintable(QDir(bmpFolder).absolutePath()));
    return ok;
}

// The installer's pictures as its Modern UI pages take them: 24-bit bitmaps at 1x, <folder>/<name>.bmp
// (installer/welcome gives welcome.bmp). The pages have no variant for larger screens: at 144 dpi
// Windows stretches these.
bool WriteInstallerPictures(const QString &resources, const QString &folder)
{
    std::vector<Picture> pictures;
    if (!ReadPictureList(resources, &pictures) || !QDir().mkpath(folder))
        return false;
    bool ok = true;
    int count = 0;
    for (const Picture &picture : pictures) {
        if (picture.role != Role::Installer)
            continue;
        ++count;
        const std::unique_ptr<SvgDrawing> drawing = LoadDrawing(resources, picture);
        QString error;
        const QImage image
            = drawing ? RenderWallpaper(*drawing, picture.name, drawing->size().toSize(), &error) : QImage();
        const QByteArray bmp = image.isNull() ? QByteArray() : Encode(image, FileKind::Bmp24, &error);
        if (bmp.isEmpty()) {
            if (drawing)
                Complain(picture.name, error);
            ok = false;
            continue;
        }
        ok = SaveFile(QDir(folder).filePath(QFileInfo(picture.name).fileName() + QStringLiteral(".bmp")), bmp) && ok;
    }
    std::printf("vellory-assets: %d installer pictures in %s\n", count, qPrintable(QDir(folder).absolutePath()));
    return ok && count > 0;
}

// The program's icon for the desktop's icon theme, <folder>/<N>x<N>/apps/vellory.png.
bool WriteThemeIcons(const QString &resources, const QString &folder)
{
    std::vector<Picture> pictures;
    if (!ReadPictureList(resources, &pictures))
        return false;
    const auto icon
        = std::find_if(pictures.begin(), pictures.end(), [](const Picture &p) { return p.role == Role::ProgramIcon; });
    const std::unique_ptr<SvgDrawing> drawing = icon == pictures.end() ? nullptr : LoadDrawing(resources, *icon);
    if (!drawing)
        return false;
    bool ok = true;
    QString error;
    const std::vector<QImage> images = IconImages(*drawing, &error);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage &image = images[i];
        const QString path = QDir(folder).filePath(QStringLiteral("%1x%1/apps/vellory.png").arg(kIconSizes[i]));
        const QByteArray bytes = image.isNull() ? QByteArray() : Encode(image, FileKind::Png, &error);
        ok = QDir().mkpath(QFileInfo(path).absolutePath()) && !bytes.isEmpty() && SaveFile(path, bytes) && ok;
        if (bytes.isEmpty())
            Complain(path, error);
    }
    return ok;
}

std::vector<QImage> ReadAllImages(const QString &path)
{
    std::vector<QImage> images;
    QImageReader reader(path);
    do {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        images.push_back(image.convertToFormat(QImage::Format_ARGB32));
    } while (reader.jumpToNextImage());
    return images;
}

// Where pixels may differ between a committed picture and a fresh one: fonts and codecs move
// an edge by a shade here and there, a changed drawing moves far more.
QString DifferenceBetween(const QString &committed, const QString &fresh)
{
    const std::vector<QImage> as = ReadAllImages(committed);
    const std::vector<QImage> bs = ReadAllImages(fresh);
    if (as.empty())
        return QStringLiteral("the committed picture is missing or does not decode");
    if (as.size() != bs.size())
        return QStringLiteral("holds %1 images, the drawing gives %2").arg(as.size()).arg(bs.size());
    for (std::size_t i = 0; i < as.size(); ++i) {
        const QImage &a = as[i];
        const QImage &b = bs[i];
        if (a.size() != b.size())
            return QStringLiteral("committed at %1x%2, drawn at %3x%4")
                .arg(a.width())
                .arg(a.height())
                .arg(b.width())
                .arg(b.height());
        double sum = 0;
        qint64 far = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                const int d[] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))};
                sum += d[0] + d[1] + d[2] + d[3];
                if (*std::max_element(std::begin(d), std::end(d)) > 64)
                    ++far;
            }
        const double pixels = double(a.width()) * a.height();
        const double mean = sum / (pixels * 4);
        if (mean > 2.0 || far > pixels * 0.01)
            return QStringLiteral("differs from the drawing: mean difference %1 levels, %2 of %3 pixels far off")
                .arg(mean, 0, 'f', 2)
                .arg(far)
                .arg(qint64(pixels));
    }
    return {};
}

// Renders the committed pictures afresh into a scratch folder of its own and names every picture
// that has drifted from its drawing, or is missing from either side.
bool CheckResources(const QString &committedFolder)
{
    // Absolute, so that the paths found under it and the names made from them agree.
    const QString committed = QDir(committedFolder).absolutePath();
    const QTemporaryDir scratchDir;
    const QString scratch = scratchDir.path();
    if (!WriteResources(committed, scratch))
        return false;
    bool ok = true;
    QStringList fresh;
    QDirIterator it(scratch, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        fresh.append(QDir(scratch).relativeFilePath(it.next()));
    QDirIterator old(committed,
        {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.ico")},
        QDir::Files, QDirIterator::Subdirectories);
    while (old.hasNext()) {
        const QString relative = QDir(committed).relativeFilePath(old.next());
        if (!fresh.contains(relative)) {
            Complain(relative, QStringLiteral("is committed but no longer drawn"));
            ok = false;
        }
    }
    for (const QString &relative : std::as_const(fresh)) {
        if (relative.endsWith(QLatin1String(".qrc"))) {
            QFile a(QDir(committed).filePath(relative)), b(QDir(scratch).filePath(relative));
            if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll()) {
                Complain(relative, QStringLiteral("differs from the one the generator writes"));
                ok = false;
            }
            continue;
        }
        const QString why = DifferenceBetween(QDir(committed).filePath(relative), QDir(scratch).filePath(relative));
        if (!why.isEmpty()) {
            Complain(relative, why);
            ok = false;
        }
    }
    std::printf("vellory-assets: %lld pictures compared with %s: %s\n", qlonglong(fresh.size()), qPrintable(committed),
        ok ? "all match their drawings" : "MISMATCH");
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    // The font measurements need a platform plugin, but this tool never shows a window: stay
    // headless so that it also runs on build machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Unless a folder is named, the drawings are the source tree's own.
    const QString resources = QStringLiteral(VELLORY_RESOURCE_DIR);
    if (args.size() == 2 && !args.at(1).startsWith(QLatin1String("--")))
        return WriteResources(args.at(1), args.at(1)) ? 0 : 1;
    if (args.size() == 4 && args.at(1) == QLatin1String("--wallpapers"))
        return WriteWallpapers(resources, args.at(2), args.at(3)) ? 0 : 1;
    if (args.size() == 3 && args.at(1) == QLatin1String("--icons"))
        return WriteThemeIcons(resources, args.at(2)) ? 0 : 1;
    if (args.size() == 3 && args.at(1) == QLatin1String("--installer"))
        return WriteInstallerPictures(resources, args.at(2)) ? 0 : 1;
    if (args.size() == 3 && args.at(1) == QLatin1String("--check"))
        return CheckResources(args.at(2)) ? 0 : 1;
    if (args.size() >= 4 && args.at(1) == QLatin1String("--preview"))
        return WritePreview(resources, args.at(2), args.mid(3)) ? 0 : 1;
    std::fprintf(stderr,
        "usage: vellory-assets <resource folder>\n"
        "       vellory-assets --wallpapers <linux folder> <bmp folder>\n"
        "       vellory-assets --icons <icon theme folder>\n"
        "       vellory-assets --installer <bmp folder>\n"
        "       vellory-assets --check <committed resource folder>\n"
        "       vellory-assets --preview <folder> <picture name>...\n");
    return 2;
}

#include "Pictures.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QPixmapCache>
#include <QWidget>

namespace vellory::qt {

namespace {

QString ResourcePath(const char *name)
{
    return QStringLiteral(":/") + (name ? QString::fromUtf8(name) : QString());
}

// The pictures' names carry no file type. A reader left to guess, or even told the type but
// free to guess, loads every image plug-in to ask it first; the first bytes say which of the
// three kinds the program ships it is, and the reader is held to that.
QByteArray PictureFormat(QIODevice &file)
{
    const QByteArray start = file.peek(4);
    if (start.startsWith("\x89PNG"))
        return "png";
    if (start.startsWith("BM"))
        return "bmp";
    if (start.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    return {};
}

// The picture resource at this path; a null pixmap when there is none.
QPixmap LoadPicture(const QString &path)
{
    // A window opened again shows the pictures decoded the first time.
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray format = PictureFormat(file);
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    picture = QPixmap::fromImage(reader.read());
    QPixmapCache::insert(path, picture);
    return picture;
}

}  // namespace

// Every picture also comes drawn at twice the pixels, under its name with "@2x", for screens
// that scale by more than one: a picture scaled up from its own pixels would look blurred.
// The icon holds both, and whoever draws it asks for the pixels the screen needs. Where no
// screen scales, the second drawing is never decoded: that would only slow every window down.
QIcon Pictures(const char *name)
{
    const QString path = ResourcePath(name);
    QIcon icon;
    const QPixmap single = LoadPicture(path);
    if (single.isNull())
        return icon;
    icon.addPixmap(single);
    if (qApp->devicePixelRatio() <= 1)
        return icon;
    QPixmap doubled = LoadPicture(path + QStringLiteral("@2x"));
    if (!doubled.isNull()) {
        doubled.setDevicePixelRatio(2);
        icon.addPixmap(doubled);
    }
    return icon;
}

QSize PictureSize(const char *name)
{
    return LoadPicture(ResourcePath(name)).size();
}

QPixmap Picture(const char *name, const QWidget *widget)
{
    const QSize size = PictureSize(name);
    const qreal ratio = widget->devicePixelRatioF();
    QPixmap pixmap = Pictures(name).pixmap(size, ratio > 1 ? 2.0 : 1.0);
    return pixmap;
}

}  // namespace vellory::qt

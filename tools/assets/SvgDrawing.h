// One picture's SVG drawing: rendered with librsvg, and read for what the build checks in it (the
// guide boxes an artist marks, the fonts its text names, how large its letters come out).
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace assets {

// A run of text as it will be drawn: its face and its size in the drawing's own units.
struct TextRun {
    QString text;
    QString family;
    int weight = 400;
    bool italic = false;
    double pixelSize = 0;  // font-size times the scale of every transform around it
    qint64 line = 0;       // in the SVG file, for messages
};

class SvgDrawing {
public:
    // Reads and parses the file; on failure returns null and says why in *error.
    static std::unique_ptr<SvgDrawing> Load(const QString &path, QString *error);
    ~SvgDrawing();
    SvgDrawing(const SvgDrawing &) = delete;
    SvgDrawing &operator=(const SvgDrawing &) = delete;

    const QString &path() const { return m_path; }
    // The root's width and height: the picture's size at 1x.
    QSizeF size() const { return m_size; }
    // A rect the artist marked with this id (in a hidden guides layer), untransformed.
    bool Guide(const QString &id, QRectF *box) const;
    const std::vector<TextRun> &texts() const { return m_texts; }

    // The whole drawing scaled into `pixels`, on a transparent ground; null with *error on failure.
    QImage Render(const QSize &pixels, QString *error) const;

private:
    SvgDrawing() = default;
    bool Parse(const QByteArray &bytes, QString *error);

    QString m_path;
    QSizeF m_size;
    std::map<QString, QRectF> m_guides;
    std::vector<TextRun> m_texts;
    void *m_handle = nullptr;  // RsvgHandle, kept out of this header with its GLib types
};

// Whether fontconfig, which librsvg draws text through, has the family itself: librsvg would
// silently take another face for a missing one.
bool FontInstalled(const QString &family, int weight, bool italic, QString *matched);

// Height of the capitals of a face at one pixel of font size, as the toolkit measures it.
double CapHeightPerPixel(const QString &family, int weight, bool italic);

}  // namespace assets

#include "SvgDrawing.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <optional>

namespace assets {
namespace {

// What a text inherits from the elements around it.
struct Inherited {
    QString family;
    int weight = 400;
    bool italic = false;
    double fontSize = 16;  // the SVG default
    double scale = 1;      // of all transforms so far
    bool transformed = false;
};

// font-family "Lato" or 'EB Garamond': one family, no fallback list, so that the name the
// build checks is the face that draws.
std::optional<QString> FamilyValue(QString value, QString *error)
{
    value = value.trimmed();
    if (value.contains(QLatin1Char(','))) {
        *error = QStringLiteral("font-family \"%1\" names several families: name exactly one").arg(value);
        return std::nullopt;
    }
    if (value.size() >= 2 && (value.front() == QLatin1Char('\'') || value.front() == QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value;
}

std::optional<int> WeightValue(const QString &value, QString *error)
{
    const QString v = value.trimmed();
    if (v == QLatin1String("normal"))
        return 400;
    if (v == QLatin1String("bold"))
        return 700;
    bool ok = false;
    const int number = v.toInt(&ok);
    if (ok && number >= 100 && number <= 900)
        return number;
    *error = QStringLiteral("font-weight \"%1\": use normal, bold or 100 to 900").arg(value);
    return std::nullopt;
}

// A plain length in user units: "12", "12.5" or "12px".
std::optional<double> LengthValue(QString value)
{
    value = value.trimmed();
    if (value.endsWith(QLatin1String("px")))
        value.chop(2);
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// How much a transform list scales lengths: the square root of its determinant.
double TransformScale(const QString &transform)
{
    static const QRegularExpression item(QStringLiteral(R"((\w+)\s*\(([^)]*)\))"));
    static const QRegularExpression separator(QStringLiteral(R"([\s,]+)"));
    double scale = 1;
    auto it = item.globalMatch(transform);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString name = match.captured(1);
        std::vector<double> args;
        for (const QString &part : match.captured(2).split(separator, Qt::SkipEmptyParts))
            args.push_back(part.toDouble());
        if (name == QLatin1String("scale") && !args.empty())
            scale *= std::sqrt(std::abs(args[0] * (args.size() > 1 ? args[1] : args[0])));
        else if (name == QLatin1String("matrix") && args.size() == 6)
            scale *= std::sqrt(std::abs(args[0] * args[3] - args[1] * args[2]));
    }
    return scale;
}

}  // namespace

std::unique_ptr<SvgDrawing> SvgDrawing::Load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return nullptr;
    }
    std::unique_ptr<SvgDrawing> drawing(new SvgDrawing);
    drawing->m_path = path;
    if (!drawing->Parse(file.readAll(), error))
        return nullptr;
    for (const TextRun &run : drawing->m_texts) {
        QString matched;
        if (!FontInstalled(run.family, run.weight, run.italic, &matched)) {
            *error = QStringLiteral("line %1: the font \"%2\" is not installed (fontconfig offers \"%3\" instead)")
                         .arg(run.line)
                         .arg(run.family, matched);
            return nullptr;
        }
    }
    GError *gerror = nullptr;
    const QByteArray name = QFile::encodeName(path);
    drawing->m_handle = rsvg_handle_new_from_file(name.constData(), &gerror);
    if (!drawing->m_handle) {
        *error = QString::fromUtf8(gerror ? gerror->message : "librsvg cannot read it");
        g_clear_error(&gerror);
        return nullptr;
    }
    return drawing;
}

SvgDrawing::~SvgDrawing()
{
    if (m_handle)
        g_object_unref(m_handle);
}

bool SvgDrawing::Parse(const QByteArray &bytes, QString *error)
{
    QXmlStreamReader xml(bytes);
    std::vector<Inherited> stack {Inherited {}};
    bool inText = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            Inherited state = stack.back();
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString name = xml.name().toString();
            if (name == QLatin1String("image")) {
                *error = QStringLiteral("line %1: a drawing holds no raster images").arg(xml.lineNumber());
                return false;
            }
            // Presentation attributes first, then the style property, which wins.
            std::vector<std::pair<QString, QString>> properties;
            for (const QXmlStreamAttribute &a : attributes)
                properties.emplace_back(a.name().toString(), a.value().toString());
            for (const QString &declaration :
                attributes.value(QLatin1String("style")).toString().split(QLatin1Char(';'))) {
                const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
                if (colon > 0)
                    properties.emplace_back(declaration.left(colon).trimmed(), declaration.mid(colon + 1).trimmed());
            }
            for (const auto &[property, value] : properties) {
                QString why;
                if (property == QLatin1String("font-family")) {
                    const auto family = FamilyValue(value, &why);
                    if (!family) {
                        *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(why);
                        return false;
                    }
                    state.family = *family;
                } else if (property == QLatin1String("font-weight")) {
                    const auto weight = WeightValue(value, &why);
                    if (!weight) {
                        *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(why);
                        return false;
                    }
                    state.weight = *weight;
                } else if (property == QLatin1String("font-style")) {
                    state.italic = value.trimmed() != QLatin1String("normal");
                } else if (property == QLatin1String("font-size")) {
                    const auto size = LengthValue(value);
                    if (!size) {
                        *error = QStringLiteral("line %1: font-size \"%2\": give it in pixels")
                                     .arg(xml.lineNumber())
                                     .arg(value);
                        return false;
                    }
                    state.fontSize = *size;
                } else if (property == QLatin1String("font")) {
                    *error = QStringLiteral("line %1: use font-family, font-size and font-weight, not font")
                                 .arg(xml.lineNumber());
                    return false;
                }
            }
            if (attributes.hasAttribute(QLatin1String("transform"))) {
                state.scale *= TransformScale(attributes.value(QLatin1String("transform")).toString());
                state.transformed = true;
            }
            if (name == QLatin1String("svg") && stack.size() == 1) {
                const auto width = LengthValue(attributes.value(QLatin1String("width")).toString());
                const auto height = LengthValue(attributes.value(QLatin1String("height")).toString());
                if (!width || !height || *width <= 0 || *height <= 0) {
                    *error = QStringLiteral("the root needs a width and a height in pixels");
                    return false;
                }
                m_size = QSizeF(*width, *height);
            }
            if (name == QLatin1String("rect") && attributes.hasAttribute(QLatin1String("id"))) {
                const QString id = attributes.value(QLatin1String("id")).toString();
                const auto x = LengthValue(attributes.value(QLatin1String("x")).toString());
                const auto y = LengthValue(attributes.value(QLatin1String("y")).toString());
                const auto w = LengthValue(attributes.value(QLatin1String("width")).toString());
                const auto h = LengthValue(attributes.value(QLatin1String("height")).toString());
                if (x && y && w && h && !state.transformed)
                    m_guides[id] = QRectF(*x, *y, *w, *h);
            }
            if (name == QLatin1String("text"))
                inText = true;
            stack.push_back(state);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("text"))
                inText = false;
            stack.pop_back();
        } else if (token == QXmlStreamReader::Characters && inText && !xml.isWhitespace()) {
            const Inherited &state = stack.back();
            if (state.family.isEmpty()) {
                *error = QStringLiteral("line %1: text without a font-family").arg(xml.lineNumber());
                return false;
            }
            m_texts.push_back(TextRun {xml.text().toString().trimmed(), state.family, state.weight, state.italic,
                state.fontSize * state.scale, xml.lineNumber()});
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    if (m_size.isEmpty()) {
        *error = QStringLiteral("no root <svg> element");
        return false;
    }
    return true;
}

bool SvgDrawing::Guide(const QString &id, QRectF *box) const
{
    const auto it = m_guides.find(id);
    if (it == m_guides.end())
        return false;
    *box = it->second;
    return true;
}

QImage SvgDrawing::Render(const QSize &pixels, QString *error) const
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width(), pixels.height());
    cairo_t *cr = cairo_create(surface);
    // Stretched to fill every pixel: 113 x 32 at 1.5 is 170 x 48, and a uniform scale would leave
    // a quarter pixel of nothing down each side.
    cairo_scale(cr, pixels.width() / m_size.width(), pixels.height() / m_size.height());
    const RsvgRectangle viewport {0, 0, m_size.width(), m_size.height()};
    GError *gerror = nullptr;
    const bool drawn = rsvg_handle_render_document(static_cast<RsvgHandle *>(m_handle), cr, &viewport, &gerror);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    QImage image;
    if (!drawn || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        *error = QString::fromUtf8(gerror ? gerror->message : "librsvg could not render it");
        g_clear_error(&gerror);
    } else {
        // Cairo's ARGB32 is premultiplied, native-endian 0xAARRGGBB: Qt's own layout.
        image = QImage(cairo_image_surface_get_data(surface), pixels.width(), pixels.height(),
            cairo_image_surface_get_stride(surface), QImage::Format_ARGB32_Premultiplied)
                    .copy();
    }
    cairo_surface_destroy(surface);
    return image;
}

bool FontInstalled(const QString &family, int weight, bool italic, QString *matched)
{
    FcPattern *pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    bool found = false;
    matched->clear();
    FcChar8 *value = nullptr;
    for (int i = 0; match && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        const QString offered = QString::fromUtf8(reinterpret_cast<const char *>(value));
        if (matched->isEmpty())
            *matched = offered;
        found = found || offered.compare(family, Qt::CaseInsensitive) == 0;
    }
    if (match)
        FcPatternDestroy(match);
    return found;
}

double CapHeightPerPixel(const QString &family, int weight, bool italic)
{
    QFont font(family);
    font.setPixelSize(200);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font).capHeight() / 200;
}

}  // namespace assets

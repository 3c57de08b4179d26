#include "Fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

#include <cstddef>
#include <utility>

namespace vellory {

// The look-alike's two faces (platform/CMakeLists.txt compiles them in).
extern const unsigned char kComicLookAlike_regular[];
extern const std::size_t kComicLookAlike_regularSize;
extern const unsigned char kComicLookAlike_bold[];
extern const std::size_t kComicLookAlike_boldSize;

}  // namespace vellory

namespace vellory::qt {

namespace {

const QString kComicLookAlike = QStringLiteral("Vellory Comic");

void AddComicLookAlike()
{
    static bool added = false;
    if (std::exchange(added, true))
        return;
    const QByteArray faces[] = {
        QByteArray::fromRawData(reinterpret_cast<const char *>(kComicLookAlike_regular), qsizetype(kComicLookAlike_regularSize)),
        QByteArray::fromRawData(reinterpret_cast<const char *>(kComicLookAlike_bold), qsizetype(kComicLookAlike_boldSize)),
    };
    for (const QByteArray &face : faces)
        QFontDatabase::addApplicationFontFromData(face);
}

}  // namespace

void InstallFontSubstitutions()
{
    // Comic Neue with room around its full stop ("Vellory Comic", made by
    // platform/fonts/make_look_alike.py): at the windows' 8.25 points Comic Neue's own full stop
    // runs into the "1" of "1.0.0" and the "I" of "I.E.", however it is hinted or smoothed. The
    // installed Comic Neue is the next choice.
    AddComicLookAlike();
    const QStringList comic = QStringList() << kComicLookAlike << QStringLiteral("Comic Neue")
                                            << QStringLiteral("Comic Sans");
    const QStringList sans = QStringList() << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo");
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), comic);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
}

QFont UiFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Without whole-pixel glyph widths, the three small dots of "..." at 8.25 pt run together
    // into two.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace vellory::qt

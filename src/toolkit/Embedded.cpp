#include "toolkit/Embedded.h"

#include "platform/Resources.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QtEndian>

#include <map>
#include <optional>

namespace tavio {

namespace {

struct Face {
    QStringList families;
    QFont::Weight weight = QFont::Normal;
};

/// The weight class in the OS/2 table of a TrueType or OpenType font, which QFont counts alike. Read here,
/// since loading the font a second time to ask it would cost more than the rest of its loading.
std::optional<int> statedWeight(const QByteArray& font)
{
    constexpr qsizetype DIRECTORY = 12;
    constexpr qsizetype ENTRY = 16;
    const auto number = [&font]<typename T>(T, qsizetype at) {
        return at >= 0 && at + qsizetype{sizeof(T)} <= font.size() ? qFromBigEndian<T>(font.constData() + at)
                                                                   : T{};
    };
    const int tables = number(quint16{}, 4);
    for (int index = 0; index < tables; ++index) {
        const qsizetype entry = DIRECTORY + index * ENTRY;
        if (font.mid(entry, 4) != "OS/2")
            continue;
        const int weight = number(quint16{}, number(quint32{}, entry + 8) + qsizetype{4});
        return weight > 0 ? std::optional(weight) : std::nullopt;
    }
    return std::nullopt;
}

template <typename T>
const T& loadOnce(const QString& path, T (*load)(const QByteArray&))
{
    static std::map<QString, T> cache;
    const auto [entry, isNew] = cache.try_emplace(path);
    if (const auto bytes = isNew ? findResource(path) : std::nullopt)
        entry->second = load(*bytes);
    return entry->second;
}

} // namespace

QImage embeddedPicture(const QString& path)
{
    return loadOnce<QImage>(path, [](const QByteArray& bytes) {
        // Qt's own PNG reader. Left to detect the format, Qt would first load each of its image plugins to
        // ask it.
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, "png");
        reader.setAutoDetectImageFormat(false);
        return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    });
}

QFont embeddedFont(const QString& path)
{
    const Face& face = loadOnce<Face>(path, [](const QByteArray& bytes) {
        return Face{QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(bytes)),
                    static_cast<QFont::Weight>(statedWeight(bytes).value_or(QFont::Normal))};
    });
    return face.families.isEmpty() ? QFont() : QFont(face.families, -1, face.weight);
}

} // namespace tavio

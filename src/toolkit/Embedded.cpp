#include "toolkit/Embedded.h"

#include "platform/Resources.h"

#include <QFontDatabase>
#include <QtEndian>

#include <png.h>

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

/// By libpng itself: Qt would load each of its image plugins first, which takes longer than all the pictures
/// of the first screen.
QImage decodePng(const QByteArray& bytes)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.constData(), bytes.size()) == 0)
        return {};
    png.format = PNG_FORMAT_RGBA;
    QImage picture(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_RGBA8888);
    if (picture.isNull()) {
        png_image_free(&png);
        return {};
    }
    if (png_image_finish_read(&png, nullptr, picture.bits(), static_cast<png_int_32>(picture.bytesPerLine()),
                              nullptr)
        == 0)
        return {};
    return picture;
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
        return decodePng(bytes).convertToFormat(QImage::Format_ARGB32_Premultiplied);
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

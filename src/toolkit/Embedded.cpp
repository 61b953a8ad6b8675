#include "toolkit/Embedded.h"

#include "platform/Resources.h"

#include <QFontDatabase>
#include <QRawFont>

#include <map>

namespace tavio {

namespace {

struct Face {
    QStringList families;
    QFont::Weight weight = QFont::Normal;
};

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
        return QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    });
}

QFont embeddedFont(const QString& path)
{
    const Face& face = loadOnce<Face>(path, [](const QByteArray& bytes) {
        return Face{QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(bytes)),
                    static_cast<QFont::Weight>(QRawFont(bytes, 12).weight())};
    });
    return face.families.isEmpty() ? QFont() : QFont(face.families, -1, face.weight);
}

} // namespace tavio

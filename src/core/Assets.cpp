/*
 * Looks up files compiled into the app and hands them out as bytes, text, fonts, sounds or images,
 * with getBytes as the common source that throws for an unknown path.
 */
#include "core/Assets.h"

#include "platform/Resources.h"

#include <map>

namespace tavio {

MissingAsset::MissingAsset(const QString& path)
    : std::runtime_error("No asset: " + path.toStdString())
{
}

bool Assets::exists(const QString& path)
{
    return findResource(path).has_value();
}

QImage Assets::getBitmapData(const QString& path, bool cache)
{
    static std::map<QString, QImage> bmpCache;

    if (!cache)
        return QImage::fromData(getBytes(path));
    // Paths with the same identifier share one decoded image, which stays until the program ends.
    // A path that throws leaves no entry behind.
    const QString identifier = resourceIdentifier(path);
    if (!bmpCache.contains(identifier))
        bmpCache.emplace(identifier, getBitmapData(path, false));
    return bmpCache.at(identifier);
}

QRawFont Assets::getFont(const QString& path)
{
    constexpr qreal INITIAL_PIXEL_SIZE = 12;
    return {getBytes(path), INITIAL_PIXEL_SIZE};
}

QByteArray Assets::getBytes(const QString& path)
{
    if (auto bytes = findResource(path))
        return *bytes;
    throw MissingAsset(path);
}

Sound Assets::getSound(const QString& path)
{
    return {getBytes(path)};
}

QString Assets::getText(const QString& path)
{
    return QString::fromUtf8(getBytes(path));
}

} // namespace tavio

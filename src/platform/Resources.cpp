/*
 * Looks up embedded files in Qt's resource system under flattened names: "img/a.png" is sought as
 * ":/ASSET_img_a_png".
 */
#include "platform/Resources.h"

#include <QResource>

namespace tavio {

QString resourceIdentifier(const QString& path)
{
    return "ASSET_" + QString(path).replace(u'/', u'_').replace(u'.', u'_');
}

std::optional<QByteArray> findResource(const QString& path)
{
    const QResource resource(":/" + resourceIdentifier(path));
    if (!resource.isValid())
        return std::nullopt;
    return resource.uncompressedData();
}

} // namespace tavio

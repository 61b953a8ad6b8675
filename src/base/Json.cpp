#include "base/Json.h"

#include "base/NumberUtils.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavio {

std::optional<QJsonValue> parseJson(const QByteArray& bytes)
{
    // Qt takes no bare value, hence the list around it, and no broken UTF-8, for which one badly encoded
    // camera title would cost a whole device tree.
    const QString list = u'[' + QString::fromUtf8(bytes) + u']';
    const QJsonArray values = QJsonDocument::fromJson(list.toUtf8()).array();
    if (values.size() != 1)
        return std::nullopt;
    return values.first();
}

std::optional<QString> jsonText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return NumberUtils::toDecimalText(value.toDouble());
    if (value.isBool())
        return value.toBool() ? "true" : "false";
    return std::nullopt;
}

} // namespace tavio

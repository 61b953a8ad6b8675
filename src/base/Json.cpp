#include "base/Json.h"

#include "base/NumberUtils.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace tavio {

namespace {

/// A reply's body is read whole into the parser's tree, so nothing else goes through all of it more than
/// once.
std::optional<QJsonValue> parseDocument(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return std::nullopt;
}

} // namespace

std::optional<QJsonValue> parseJson(const QByteArray& bytes)
{
    // Qt takes no broken UTF-8, for which one badly encoded camera title would cost a whole device tree: such
    // bytes go through text first, which puts a replacement character in their place.
    const QByteArray utf8 = QByteArrayView(bytes).isValidUtf8() ? bytes : QString::fromUtf8(bytes).toUtf8();
    const auto start = std::ranges::find_if_not(
        utf8, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (start == utf8.end() || !QByteArrayView("{[\"-0123456789tfn").contains(*start))
        return std::nullopt;
    if (*start == '{' || *start == '[')
        return parseDocument(utf8);

    // Qt takes no bare value, hence the list around it.
    const QJsonArray values = QJsonDocument::fromJson('[' + utf8 + ']').array();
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

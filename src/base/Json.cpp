#include "base/Json.h"

#include "base/NumberUtils.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace tavio {

namespace {

/// Hands the bytes to Qt as they are: a camera list may take tens of megabytes, and each copy holds the event
/// thread.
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
    constexpr QByteArrayView BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    const QByteArrayView text =
        QByteArrayView(utf8).sliced(utf8.startsWith(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0);
    const auto start = std::ranges::find_if_not(
        text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (start == text.end() || !QByteArrayView("{[\"-0123456789tfn").contains(*start))
        return std::nullopt;
    if (*start == '{' || *start == '[')
        return parseDocument(utf8);

    // Qt takes no bare value, hence the list around it.
    const QJsonArray values = QJsonDocument::fromJson('[' + text.toByteArray() + ']').array();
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

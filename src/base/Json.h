#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tavio {

/// Parses any JSON value, not only an object or a list. None for bytes that are not JSON.
std::optional<QJsonValue> parseJson(const QByteArray& bytes);

/// A text, a number or a truth value as text. None for anything else.
std::optional<QString> jsonText(const QJsonValue& value);

} // namespace tavio

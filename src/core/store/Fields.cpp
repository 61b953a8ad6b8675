#include "core/store/Fields.h"

namespace tavio {

bool isNone(const QCborValue& value)
{
    return value.isUndefined() || value.isNull();
}

std::optional<int> readWholeNumber(const QCborValue& value, int min, int max)
{
    const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
    return number >= min && number <= max ? std::optional(static_cast<int>(number)) : std::nullopt;
}

std::optional<QString> readText(const QCborValue& value)
{
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

QCborValue writeText(const std::optional<QString>& text)
{
    return text ? QCborValue(*text) : QCborValue(nullptr);
}

} // namespace tavio

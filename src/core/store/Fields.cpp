/*
 * Reads typed values out of CBOR and notes in Losses whatever holds something but is not taken. A
 * value of the wrong type becomes none or an empty list, so one bad field does not stop the
 * others. StoredRecord remembers which keys were asked for and reports the other fields in its
 * destructor, so the losses are complete only once the record is gone.
 */
#include "core/store/Fields.h"

#include <cmath>

namespace tavio {

namespace {

template <typename T>
std::optional<T> taken(const QCborValue& value, std::optional<T> read, Losses& losses)
{
    if (!read)
        losses.add(value);
    return read;
}

} // namespace

bool isNone(const QCborValue& value)
{
    return value.isUndefined() || value.isNull();
}

void Losses::add(const QCborValue& value)
{
    _any = _any || !isNone(value);
}

StoredRecord::StoredRecord(const QCborValue& record, Losses& losses)
    : losses(losses)
    , _map(record.toMap())
    , _isMap(record.isMap())
{
    if (!_isMap)
        losses.add(record);
}

StoredRecord::~StoredRecord()
{
    // Of a key that is there twice, the first is read.
    QSet<QString> taken;
    for (auto field = _map.cbegin(); field != _map.cend(); ++field) {
        const QString key = field.key().toString();
        // A key that is not a string can never be asked for, so its value is always noted.
        if (field.key().isString() && _asked.contains(key) && !taken.contains(key))
            taken.insert(key);
        else
            losses.add(field.value());
    }
}

QCborValue StoredRecord::operator[](const char* key)
{
    const QLatin1String name(key);
    _asked.insert(name);
    return _map.value(name);
}

std::optional<int> readWholeNumber(const QCborValue& value, Losses& losses, int min, int max)
{
    // What is no number becomes NaN, which differs from itself: it is noted here and fails both
    // range tests below. 2.5 is noted too, but still gives 2.
    const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
    if (number != std::trunc(number))
        losses.add(value);
    // The range is tested before the fraction goes, so 8.5 lies outside a maximum of 8. The cast
    // must come after the test, as converting a double that does not fit an int is undefined.
    return taken(value,
                 number >= min && number <= max ? std::optional(static_cast<int>(number)) : std::nullopt,
                 losses);
}

std::optional<QString> readText(const QCborValue& value, Losses& losses)
{
    return taken(value, value.isString() ? std::optional(value.toString()) : std::nullopt, losses);
}

std::optional<bool> readBoolean(const QCborValue& value, Losses& losses)
{
    return taken(value, value.isBool() ? std::optional(value.toBool()) : std::nullopt, losses);
}

QCborArray readList(const QCborValue& value, Losses& losses)
{
    if (!value.isArray())
        losses.add(value);
    return value.toArray();
}

QCborValue writeText(const std::optional<QString>& text)
{
    return text ? QCborValue(*text) : QCborValue(nullptr);
}

} // namespace tavio

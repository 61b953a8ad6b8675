/*
 * Fills and searches the header map; a name repeated in the list keeps its last value, and an
 * absent one gives none.
 */
#include "net/HttpHeaders.h"

namespace tavio {

HttpHeaders::HttpHeaders(std::initializer_list<std::pair<QString, QString>> lines)
{
    for (const auto& [name, value] : lines)
        insert(name, value);
}

std::optional<QString> HttpHeaders::value(const QString& name) const
{
    const auto line = _lines.find(name);
    return line == _lines.end() ? std::nullopt : std::optional(line->second);
}

} // namespace tavio

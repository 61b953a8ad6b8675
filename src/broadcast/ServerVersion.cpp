#include "broadcast/ServerVersion.h"

#include "base/NumberUtils.h"

#include <QStringTokenizer>

namespace tavio {

ServerVersion::ServerVersion(const std::optional<QString>& text)
{
    set_string(text);
}

void ServerVersion::set_string(const std::optional<QString>& text)
{
    _string = text;
    if (!text)
        return;

    _numbers = {};
    auto number = _numbers.begin();
    for (const QStringView piece : text->tokenize(u'.')) {
        *number = NumberUtils::leadingInteger(piece);
        // A fifth piece and those after it are left out: 2.4.0.11577.9 keeps 2, 4, 0 and 11577.
        if (++number == _numbers.end())
            break;
    }
}

int ServerVersion::compare(const ServerVersion& other) const
{
    if (_numbers == other._numbers)
        return 0;
    return _numbers > other._numbers ? 1 : -1;
}

} // namespace tavio

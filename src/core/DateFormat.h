#pragma once

#include <QString>

namespace tavio {

/// Three strftime tokens, named for their place in the shown date and not for their meaning: month first is
/// {"%m", "%d", "%Y"}.
struct DateFormat {
    QString date;
    QString month;
    QString year;

    bool operator==(const DateFormat&) const = default;
};

} // namespace tavio

#pragma once

#include <QString>

#include <chrono>
#include <cstdint>

namespace tavio {

/// A moment on the wall clock.
using Date = std::chrono::sys_time<std::chrono::milliseconds>;

/// Milliseconds since 1970.
constexpr std::int64_t toMilliseconds(Date date)
{
    return date.time_since_epoch().count();
}

/// The date at a number of milliseconds since 1970. Servers choose these numbers, so one that lies outside
/// the years 1 to 9999 gives the nearer end, and one that is not a number gives 1970.
Date dateFromMilliseconds(double milliseconds);

/// A date as the local calendar and clock show it.
struct LocalTime {
    int year = 1970;
    int month = 0; ///< 0 is January.
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static LocalTime of(Date date);

    /// A field outside its range carries into the larger ones: April 31 is May 1.
    Date toDate() const;

    bool operator==(const LocalTime&) const = default;
};

/// Writes a date in local time. Knows the strftime tokens %d %m %y %Y %H %I %M %S %p and %r, the same in
/// every locale, and copies everything else.
QString formatDate(Date date, const QString& pattern);

} // namespace tavio

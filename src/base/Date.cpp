/*
 * Converts between instants, local calendar fields and text. formatDate breaks an instant down
 * with LocalTime::of and expands the pattern's % tokens one by one. Time zone rules come from the
 * C library, and months count from 0 in LocalTime.
 */
#include "base/Date.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace tavio {

namespace {

constexpr int TM_BASE_YEAR = 1900;

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QString format(const LocalTime& time, QStringView pattern);

QString formatToken(const LocalTime& time, QChar token)
{
    switch (token.unicode()) {
    case u'd':
        return twoDigits(time.day);
    case u'm':
        return twoDigits(time.month + 1);
    case u'y':
        return twoDigits(time.year % 100);
    case u'Y':
        return QString::number(time.year);
    case u'H':
        return twoDigits(time.hour);
    case u'I':
        // Hours run 12, 1 to 11: 0 gives 12, 12 gives 12 and 13 gives 1.
        return twoDigits((time.hour + 11) % 12 + 1);
    case u'M':
        return twoDigits(time.minute);
    case u'S':
        return twoDigits(time.second);
    case u'p':
        return time.hour < 12 ? "AM" : "PM";
    case u'r':
        // This token expands to a pattern of its own, hence the declaration of format ahead of
        // this function.
        return format(time, u"%I:%M:%S %p");
    default:
        return QString(u'%') + token;
    }
}

QString format(const LocalTime& time, QStringView pattern)
{
    QString text;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A % at the very end has no token after it and is copied as it is.
        if (pattern[i] == u'%' && i + 1 < pattern.size())
            text += formatToken(time, pattern[++i]);
        else
            text += pattern[i];
    }
    return text;
}

} // namespace

Date dateFromMilliseconds(double milliseconds)
{
    constexpr double YEAR_1 = -62'135'596'800'000;
    constexpr double YEAR_10000 = 253'402'300'800'000;
    // NaN would pass through the clamp, and converting it to an integer is undefined, as it is for
    // values out of range; the clamp keeps those within years 1 to 9999.
    if (std::isnan(milliseconds))
        return {};
    const auto whole = static_cast<std::int64_t>(std::clamp(milliseconds, YEAR_1, YEAR_10000 - 1));
    return Date(std::chrono::milliseconds(whole));
}

LocalTime LocalTime::of(Date date)
{
    // floor rounds towards the past, so 1 ms before the epoch falls in second -1, not 0.
    const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(date).time_since_epoch().count();
    std::tm local{};
    localtime_r(&seconds, &local);
    return {
        local.tm_year + TM_BASE_YEAR, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

Date LocalTime::toDate() const
{
    // The -1 lets mktime work out whether daylight saving applies. It also carries fields that
    // overflow: day 32 of month 0 becomes the first of month 1.
    std::tm local{.tm_sec = second,
                  .tm_min = minute,
                  .tm_hour = hour,
                  .tm_mday = day,
                  .tm_mon = month,
                  .tm_year = year - TM_BASE_YEAR,
                  .tm_isdst = -1};
    return Date(std::chrono::seconds(std::mktime(&local)));
}

QString formatDate(Date date, const QString& pattern)
{
    return format(LocalTime::of(date), pattern);
}

} // namespace tavio

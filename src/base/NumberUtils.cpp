/*
 * Bounds numbers and turns them into text and back, with a fallback value in place of an error.
 */
#include "base/NumberUtils.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace tavio::NumberUtils {

namespace {

using IntLimits = std::numeric_limits<int>;

} // namespace

double clamp(double value, double min, double max)
{
    // The order of the arguments matters: a NaN value fails both comparisons and comes out as
    // `max`.
    return std::min(max, std::max(value, min));
}

int clampi(int value, double min, double max)
{
    const double bounded = clamp(value, min, max);
    // Only a NaN `max` still gives NaN here. The second clamp keeps the cast defined for bounds
    // beyond an int; the cast drops decimals, so 2.9 gives 2.
    return std::isnan(bounded) ? 0 : static_cast<int>(clamp(bounded, IntLimits::min(), IntLimits::max()));
}

QString intToString(int n, int base)
{
    constexpr int MAX_BASE = 33;
    if (n < 0 || base < 2 || base > MAX_BASE)
        return "0";
    return QString::number(n, base).toUpper();
}

int leadingInteger(QStringView text)
{
    const QByteArray bytes = text.toLatin1();
    // Stays 0 when no digits are found, as from_chars then leaves it alone.
    int value = 0;
    if (std::from_chars(bytes.begin(), bytes.end(), value).ec == std::errc::result_out_of_range)
        return bytes.startsWith('-') ? IntLimits::min() : IntLimits::max();
    return value;
}

double leadingNumber(QStringView text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    double value = NAN;
    // from_chars takes no plus sign itself.
    std::from_chars(bytes.begin() + (bytes.startsWith('+') ? 1 : 0), bytes.end(), value);
    // from_chars also reads "inf", which is turned down here.
    return std::isfinite(value) ? value : NAN;
}

QString toDecimalText(double value)
{
    std::array<char, 400> text{}; // The smallest double has 324 decimals.
    const auto result = std::to_chars(text.begin(), text.end(), value, std::chars_format::fixed);
    return QString::fromLatin1(text.data(), result.ptr - text.data());
}

} // namespace tavio::NumberUtils

#pragma once

#include <QString>

namespace tavio::NumberUtils {

/// Where the bounds cross, `max` holds.
double clamp(double value, double min, double max);
int clampi(int value, double min, double max);

/// Gives "0" for a negative number, and for a base outside 2 to 33.
QString intToString(int n, int base = 2);

/// Reads an optional minus sign and the digits after it: 0 when there are none, and the nearer limit of an
/// int when they exceed it.
int leadingInteger(QStringView text);

/// Reads the decimal number that the text begins with, after any white space. NaN when there is none.
double leadingNumber(QStringView text);

/// The shortest decimal text that reads back as the same number, never with an exponent.
QString toDecimalText(double value);

} // namespace tavio::NumberUtils

#pragma once

#include <QCborValue>
#include <QString>

#include <limits>
#include <optional>

namespace tavio {

// A store may hold anything, so each field is read with care and on its own.

/// A field that was never written is none, and so is null.
bool isNone(const QCborValue& value);

/// The whole part of a number. None for what is no number, or lies outside the range.
std::optional<int> readWholeNumber(const QCborValue& value, int min = std::numeric_limits<int>::min(),
                                   int max = std::numeric_limits<int>::max());

std::optional<QString> readText(const QCborValue& value);

/// Null for none.
QCborValue writeText(const std::optional<QString>& text);

} // namespace tavio

#pragma once

#include <QString>

namespace tavio {

/// Makes a text that someone else chose fit to name a file inside a folder. Separators, control characters
/// and a leading dot become "_". A long name loses its middle, because its end tells snapshots apart.
QString safeFileName(const QString& name);

} // namespace tavio

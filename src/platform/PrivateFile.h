#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <system_error>

namespace tavio {

/// None for anything but a readable, regular file of at most that size.
std::optional<QByteArray> readPrivateFile(const QString& path, qint64 maxBytes);

enum class OldFile {
    DROP,
    KEEP, ///< As "<path>.kept-1", or with the first number that is free.
};

/// Writes a file that only the user can read, and makes its folder. However the process or the machine ends
/// meanwhile, the path holds the old file or the new one, and neither is ever found in part. The one
/// exception is an old file to keep that can be neither linked nor copied, as another user's: it is moved
/// aside first, and an end in between leaves it only there.
[[nodiscard]] std::error_code writePrivateFile(const QString& path, const QByteArray& bytes, OldFile oldFile);

} // namespace tavio

#pragma once

#include <QString>

#include <functional>

namespace tavio {

enum class HardLinks { WORK, FAIL };

/// Runs the work in a child process, which is killed as it is about to rename some file over the path: the
/// moment that a crash would cut the work short there. Tells whether the work got that far.
///
/// With HardLinks::FAIL, the child's file system behaves as one without hard links.
bool isKilledAtRenameOver(const QString& path, HardLinks hardLinks, const std::function<void()>& work);

/// Runs the work in a child process that can neither link a file nor open one for reading, as with the files
/// of another user, and tells whether it gave true.
bool isTrueAmongForeignFiles(const std::function<bool()>& work);

} // namespace tavio

#pragma once

#include <QApplication>

#include <memory>

namespace tavio {

/// Starts Qt on the user's display, without any scaling of Qt's own. When there is no display, it says so in
/// one line and ends the process.
std::unique_ptr<QApplication> connectToDisplay();

} // namespace tavio

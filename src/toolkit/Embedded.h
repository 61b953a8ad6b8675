#pragma once

#include <QFont>
#include <QImage>
#include <QString>

namespace tavio {

/// The picture that is compiled into the app under this path, or a null one. Each is decoded once.
QImage embeddedPicture(const QString& path);

/// The font that is compiled into the app under this path, or the system's.
QFont embeddedFont(const QString& path);

} // namespace tavio

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavio {

/// What a file is embedded under: "ASSET_" and its path with every "/" and "." turned into "_".
QString resourceIdentifier(const QString& path);

/// The bytes of a file that is compiled into the app. They are not copied until someone changes them.
std::optional<QByteArray> findResource(const QString& path);

} // namespace tavio

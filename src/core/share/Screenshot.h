#pragma once

#include "base/Date.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tavio {

enum class ScreenshotFormat { PNG, JPEG };

/// A snapshot of a camera. Copies share the pixels and the bytes.
struct Screenshot {
    /// The camera's title.
    QString source;

    /// The file name. It holds the title, so it is no safe path as it stands.
    QString name;

    Date date;
    QImage bitmapData;
    ScreenshotFormat format = ScreenshotFormat::PNG;

    /// The picture as a file of that format.
    QByteArray bytes;
};

} // namespace tavio

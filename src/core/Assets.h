#pragma once

#include <QByteArray>
#include <QImage>
#include <QRawFont>
#include <QString>

#include <stdexcept>

namespace tavio {

class MissingAsset : public std::runtime_error {
public:
    explicit MissingAsset(const QString& path);
};

/// A sound as its file encodes it.
struct Sound {
    QByteArray bytes;
};

/// The files that are compiled into the app, by their path. Every getter throws MissingAsset for a path that
/// names none.
class Assets {
public:
    Assets() = delete;

    static bool exists(const QString& path);
    static QImage getBitmapData(const QString& path, bool cache = true);
    static QRawFont getFont(const QString& path);
    static QByteArray getBytes(const QString& path);
    static Sound getSound(const QString& path);
    static QString getText(const QString& path);
};

} // namespace tavio

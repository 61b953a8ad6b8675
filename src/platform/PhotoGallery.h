#pragma once

#include <QByteArray>
#include <QString>

namespace tavio {

/// Where the device keeps the user's pictures.
class PhotoGallery {
public:
    virtual ~PhotoGallery() = default;

    /// Adds a picture file, under a name as close to this one as is safe and free. Gives what went wrong, or
    /// the empty text.
    [[nodiscard]] virtual QString add(const QString& name, const QByteArray& bytes) = 0;
};

} // namespace tavio

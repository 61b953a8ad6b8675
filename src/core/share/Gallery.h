#pragma once

#include "core/share/Share.h"
#include "platform/PhotoGallery.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tavio {

/// The device's photo gallery. Answers before it returns, and tells the user whether the picture is there.
class Gallery final : public Share {
public:
    explicit Gallery(PhotoGallery& gallery);

    void shareScreenshot(const Screenshot& screenshot, const Completion& cb) override;

    /// Adds a picture without telling the user.
    void saveBitmapData(const QImage& picture, const Completion& cb);

private:
    /// What went wrong, or the empty text.
    QString add(const QString& name, const QByteArray& bytes);

    PhotoGallery& _gallery;
};

} // namespace tavio

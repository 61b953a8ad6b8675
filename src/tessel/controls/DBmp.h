#pragma once

#include "toolkit/Bitmap.h"

#include <QStringList>

namespace tavio {

/// A picture from the first density folder whose version is as large as the widget is on the screen, or else
/// from its plain path.
class DBmp : public Bitmap {
public:
    using Bitmap::Bitmap;

    QImage choosePicture() const override;

    QStringList sizes{"mdpi", "hdpi", "xhdpi", "xxhdpi"};
};

} // namespace tavio

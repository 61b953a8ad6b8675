#include "core/share/Gallery.h"

#include "platform/PNGEncoder.h"

#include <iostream>

namespace tavio {

Gallery::Gallery(PhotoGallery& gallery)
    : _gallery(gallery)
{
}

/// A snapshot that is lost unseen would be believed taken.
void Gallery::shareScreenshot(const Screenshot& screenshot, const Completion& cb)
{
    // The bytes are the picture, encoded already.
    const QString failure = add(screenshot.name, screenshot.bytes);
    if (!failure.isEmpty())
        std::cerr << "tavio: could not add " << qPrintable(screenshot.name)
                  << " to the gallery: " << qPrintable(failure) << '\n';
    notifyResult(failure.isEmpty(), screenshot.name, "gallery");
    answer(cb, failure.isEmpty());
}

void Gallery::saveBitmapData(const QImage& picture, const Completion& cb)
{
    answer(cb, add("Screenshot.png", PNGEncoder::encode(picture)).isEmpty());
}

QString Gallery::add(const QString& name, const QByteArray& bytes)
{
    return bytes.isEmpty() ? "the picture could not be encoded" : _gallery.add(name, bytes);
}

} // namespace tavio

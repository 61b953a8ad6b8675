#include "core/share/Gallery.h"

#include "platform/PNGEncoder.h"

namespace tavio {

Gallery::Gallery(PhotoGallery& gallery)
    : _gallery(gallery)
{
}

void Gallery::shareScreenshot(const Screenshot& screenshot, const Completion& cb)
{
    // The bytes are the picture, encoded already.
    const bool succeeded = add(screenshot.name, screenshot.bytes);
    if (succeeded)
        notifyResult(true, screenshot.name, "gallery");
    answer(cb, succeeded);
}

void Gallery::saveBitmapData(const QImage& picture, const Completion& cb)
{
    answer(cb, add("Screenshot.png", PNGEncoder::encode(picture)));
}

bool Gallery::add(const QString& name, const QByteArray& bytes)
{
    return !bytes.isEmpty() && _gallery.add(name, bytes);
}

} // namespace tavio

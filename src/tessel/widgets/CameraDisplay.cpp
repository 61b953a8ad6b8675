#include "tessel/widgets/CameraDisplay.h"

#include <QPainter>

namespace tavio {

void CameraDisplay::set_decoder(PictureDecoder& decoder)
{
    _decoder = &decoder;
    _loader = decoder.createQueue(tiedTo(this, std::bind_front(&CameraDisplay::onLoadComplete, this)));
}

void CameraDisplay::set_stream(CameraStream* stream)
{
    if (_stream)
        _stream->onFrame.remove(this, &CameraDisplay::onFrame);
    cancelDecoding();
    _stream = stream;
    if (_stream)
        _stream->onFrame.add(this, &CameraDisplay::onFrame);
}

void CameraDisplay::clear()
{
    cancelDecoding();
    if (!hasPicture())
        return;
    _picture = {};
    update();
    reportSize();
}

void CameraDisplay::set_disabled(bool disabled)
{
    clear();
    _disabled = disabled;
}

void CameraDisplay::set_box(QSize box)
{
    _box = box;
    sharpen();
}

QImage CameraDisplay::get_bitmapData() const
{
    if (hasPicture())
        return _decoder->decodeWhole(_picture.bytes);
    QImage empty(1, 1, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    return empty;
}

void CameraDisplay::onFrame(const CameraFrame& frame)
{
    if (!_stream)
        return;
    _latestBytes = frame.data;
    decodeLatest();
}

void CameraDisplay::decodeLatest()
{
    _latestBox = _box;
    _loader->decode(_latestBytes, _box);
}

/// A paused stream sends no further frame, so the last one has to serve a larger box.
void CameraDisplay::sharpen()
{
    if (hasPicture() && !_latestBytes.isEmpty()
        && reductionFor(_picture.size, _box) < reductionFor(_picture.size, _latestBox))
        decodeLatest();
}

void CameraDisplay::cancelDecoding()
{
    _latestBytes.clear();
    if (_loader)
        _loader->cancel();
}

void CameraDisplay::onLoadComplete(std::optional<DecodedPicture> picture)
{
    if (!picture) {
        onBadPicture.dispatch(*this);
        return;
    }
    _picture = std::move(*picture);
    update();
    sharpen();
    reportSize();
    onRender.dispatch(*this);
}

void CameraDisplay::reportSize()
{
    if (std::exchange(_previousSize, get_pictureSize()) != get_pictureSize())
        onDimensionChange.dispatch(*this);
}

void CameraDisplay::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Zoomed in, the whole picture would be larger than the painter can reckon with.
    const QRectF shown = painter->hasClipping() ? get_rect() & painter->clipBoundingRect() : get_rect();
    if (!hasPicture() || shown.isEmpty())
        return;
    const auto toPixels =
        QTransform::fromScale(_picture.pixels.width() / get_width(), _picture.pixels.height() / get_height());
    painter->drawImage(shown, _picture.pixels, toPixels.mapRect(shown));
}

} // namespace tavio

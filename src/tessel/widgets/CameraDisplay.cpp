#include "tessel/widgets/CameraDisplay.h"

#include "toolkit/Stage.h"

#include <QPainter>

#include <cmath>

namespace tavio {

namespace {

/// Two frames may well be alike, but only one buffer is the frame itself.
bool isSameBuffer(const QByteArray& one, const QByteArray& other)
{
    return !one.isEmpty() && one.constData() == other.constData();
}

} // namespace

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

void CameraDisplay::set_box(QSizeF box, double zoom)
{
    if (box == _box && zoom == _zoom)
        return;
    _box = box;
    _zoom = zoom;
    sharpen();
}

void CameraDisplay::set_isMoving(bool isMoving)
{
    _isMoving = isMoving;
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

void CameraDisplay::injectFrame(const CameraFrame& frame)
{
    _injectedBytes = frame.data;
    onFrame(frame);
}

void CameraDisplay::decodeLatest()
{
    _latestBox = decodingBox();
    _loader->decode(_latestBytes, _latestBox);
}

/// Filtered larger than its own pixels, a zoomed picture would take far more memory than the screen, so its
/// paint stretches it instead.
QSize CameraDisplay::decodingBox() const
{
    const QSize zoomed = (_box * _zoom).toSize();
    const bool isEnlarged = hasPicture() && fittedSize(_picture.size, zoomed).width() > _picture.size.width();
    return _zoom > 1 && isEnlarged ? _picture.size : zoomed;
}

/// A paused stream sends no further frame, so the last one has to serve a new size. While the picture moves
/// it is only stretched, unless it comes to be drawn at less than half the size that it was decoded for: a
/// stretch would alias it.
void CameraDisplay::sharpen()
{
    if (!hasPicture() || _latestBytes.isEmpty() || decodingBox() == _latestBox)
        return;
    const auto widthIn = [this](QSize box) { return fittedSize(_picture.size, box).width(); };
    if (!_isMoving || 2 * widthIn(decodingBox()) < widthIn(_latestBox))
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
    const bool isNew =
        !isSameBuffer(picture->bytes, _picture.bytes) && !isSameBuffer(picture->bytes, _injectedBytes);
    _picture = std::move(*picture);
    repaintAtNextFrame();
    sharpen();
    reportSize();
    onRender.dispatch(*this);
    if (isNew)
        onNewPicture.dispatch(*this);
}

void CameraDisplay::reportSize()
{
    if (std::exchange(_previousSize, get_pictureSize()) != get_pictureSize())
        onDimensionChange.dispatch(*this);
}

/// The pixels were filtered for the size that they are drawn at. They go onto the screen's own pixels one to
/// one, the nearest to where the layout puts them.
std::optional<QPoint> CameraDisplay::unscaledCorner(const QTransform& toViewport) const
{
    if (toViewport.type() > QTransform::TxScale)
        return std::nullopt;
    const QRectF drawn = toViewport.mapRect(get_rect());
    const QSizeF excess = drawn.size() - QSizeF(_picture.pixels.size());
    if (std::abs(excess.width()) > 1 || std::abs(excess.height()) > 1)
        return std::nullopt;
    return drawn.topLeft().toPoint();
}

void CameraDisplay::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!hasPicture())
        return;
    if (const auto corner = unscaledCorner(painter->worldTransform())) {
        painter->save();
        painter->resetTransform();
        painter->drawImage(*corner, _picture.pixels);
        painter->restore();
        return;
    }

    // While it moves, or zoomed past its own pixels. Zoomed in, the whole picture would be larger than the
    // painter can reckon with.
    const QRectF shown = painter->hasClipping() ? get_rect() & painter->clipBoundingRect() : get_rect();
    if (shown.isEmpty())
        return;
    const auto toPixels =
        QTransform::fromScale(_picture.pixels.width() / get_width(), _picture.pixels.height() / get_height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(shown, _picture.pixels, toPixels.mapRect(shown));
}

QRectF CameraDisplay::coveredArea() const
{
    if (!hasPicture() || _picture.pixels.hasAlphaChannel())
        return {};
    const QTransform toViewport = deviceTransform(get_stage().viewportTransform());
    if (const auto corner = unscaledCorner(toViewport))
        return {*corner, _picture.pixels.size()};
    return toViewport.type() > QTransform::TxScale ? QRectF() : toViewport.mapRect(get_rect());
}

} // namespace tavio

#pragma once

#include "platform/PictureDecoder.h"
#include "stream/CameraStream.h"
#include "toolkit/Widget.h"

namespace tavio {

/// Decodes the frames of a stream and shows the latest, stretched to the widget.
///
/// Pictures are decoded and filtered to the size that they are drawn at, off the event thread, which then
/// only copies them to the screen. None of that shows outside: the size is the frame's true one, a copy is
/// the whole picture, and a picture that comes to be drawn at another size is decoded again.
class CameraDisplay final : public Widget {
public:
    using Widget::Widget;

    /// Needed before the first frame.
    void set_decoder(PictureDecoder& decoder);

    /// Null detaches. The picture stays, but one that is still being decoded never shows.
    CameraStream* get_stream() const { return _stream; }
    void set_stream(CameraStream* stream);

    /// Shows a frame as the stream would, except that its picture is no new one.
    void injectFrame(const CameraFrame& frame);

    /// Goes back to the empty picture, which is one transparent pixel.
    void clear();

    /// Setting it clears the picture, and has no other effect.
    bool get_disabled() const { return _disabled; }
    void set_disabled(bool disabled);

    /// The size in device pixels that pictures are fitted into, and the digital zoom on top of that.
    void set_box(QSizeF box, double zoom);

    /// While the picture moves under the fingers it is only stretched, and decoded again once it rests.
    void set_isMoving(bool isMoving);

    bool hasPicture() const { return !_picture.pixels.isNull(); }
    QSize get_pictureSize() const { return hasPicture() ? _picture.size : QSize(1, 1); }

    /// A copy of the picture shown, at its full size.
    QImage get_bitmapData() const;

    /// What the picture shown was decoded from. Empty while there is none.
    const QByteArray& get_pictureBytes() const { return _picture.bytes; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    QRectF coveredArea() const override;

    Signal<CameraDisplay&> onDimensionChange;

    /// Every picture that comes to show, a new decode of the one shown included.
    Signal<CameraDisplay&> onRender;

    /// Follows `onRender` for the picture of a frame that the stream delivered, the first time that it shows.
    Signal<CameraDisplay&> onNewPicture;

    /// A frame did not decode. The picture shown stays.
    Signal<CameraDisplay&> onBadPicture;

private:
    void onFrame(const CameraFrame& frame);
    void onLoadComplete(std::optional<DecodedPicture> picture);
    void decodeLatest();
    QSize decodingBox() const;
    void sharpen();
    void cancelDecoding();
    void reportSize();
    std::optional<QPoint> unscaledCorner(const QTransform& toViewport) const;

    PictureDecoder* _decoder = nullptr;
    std::unique_ptr<DecodeQueue> _loader;
    CameraStream* _stream = nullptr;

    QSizeF _box;
    double _zoom = 1;
    bool _isMoving = false;
    QByteArray _latestBytes;
    QSize _latestBox;
    QByteArray _injectedBytes; ///< Held, so that no delivered frame can come to have the same buffer.

    DecodedPicture _picture;
    QSize _previousSize{0, 0};
    bool _disabled = false;
};

} // namespace tavio

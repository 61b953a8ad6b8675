#pragma once

#include "platform/PictureDecoder.h"
#include "stream/CameraStream.h"
#include "toolkit/Widget.h"

namespace tavio {

/// Decodes the frames of a stream and shows the latest, stretched to the widget.
///
/// Pictures are decoded no larger than they are drawn, but none of that shows outside: the size is the
/// frame's true one, a copy is the whole picture, and a picture that comes to be drawn larger is decoded
/// again.
class CameraDisplay final : public Widget {
public:
    using Widget::Widget;

    /// Needed before the first frame.
    void set_decoder(PictureDecoder& decoder);

    /// Null detaches. The picture stays, but one that is still being decoded never shows.
    CameraStream* get_stream() const { return _stream; }
    void set_stream(CameraStream* stream);

    /// Shows a frame as if the stream had delivered it.
    void injectFrame(const CameraFrame& frame) { onFrame(frame); }

    /// Goes back to the empty picture, which is one transparent pixel.
    void clear();

    /// Setting it clears the picture, and has no other effect.
    bool get_disabled() const { return _disabled; }
    void set_disabled(bool disabled);

    /// The size in device pixels that pictures are fitted into.
    void set_box(QSize box);

    bool hasPicture() const { return !_picture.pixels.isNull(); }
    QSize get_pictureSize() const { return hasPicture() ? _picture.size : QSize(1, 1); }

    /// A copy of the picture shown, at its full size.
    QImage get_bitmapData() const;

    /// What the picture shown was decoded from. Empty while there is none.
    const QByteArray& get_pictureBytes() const { return _picture.bytes; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    Signal<CameraDisplay&> onDimensionChange;
    Signal<CameraDisplay&> onRender;

    /// A frame did not decode. The picture shown stays.
    Signal<CameraDisplay&> onBadPicture;

private:
    void onFrame(const CameraFrame& frame);
    void onLoadComplete(std::optional<DecodedPicture> picture);
    void decodeLatest();
    void sharpen();
    void cancelDecoding();
    void reportSize();

    PictureDecoder* _decoder = nullptr;
    std::unique_ptr<DecodeQueue> _loader;
    CameraStream* _stream = nullptr;

    QSize _box;
    QByteArray _latestBytes;
    QSize _latestBox;

    DecodedPicture _picture;
    QSize _previousSize{0, 0};
    bool _disabled = false;
};

} // namespace tavio

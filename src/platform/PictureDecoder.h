#pragma once

#include "base/Lifetime.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

namespace tavio {

struct DecodedPicture {
    /// The pixels: in a box, filtered to the size that the picture takes there; otherwise whole. Their buffer
    /// is used again once the last copy of this image is gone.
    QImage pixels;

    /// The picture's true size.
    QSize size;

    /// The bytes that it was decoded from.
    QByteArray bytes;
};

/// A picture at its full size, and the same as a PNG file.
struct EncodedPicture {
    QImage pixels;
    QByteArray png;
};

/// Decodes the frames of one display, off the event thread. One decode runs and at most one waits: the
/// newest.
class DecodeQueue {
public:
    virtual ~DecodeQueue() = default;

    /// `box` is the size in device pixels that the picture is fitted into, keeping its aspect. It is decoded
    /// at the smallest 1/N that still covers that, and then filtered to just that size. An empty box takes
    /// the smallest 1/N, unfiltered. Bytes that do not decode, or claim too large a picture, are delivered as
    /// none.
    virtual void decode(QByteArray bytes, QSize box) = 0;

    /// Forgets what was handed over so far: none of it will be delivered.
    virtual void cancel() = 0;
};

class PictureDecoder {
public:
    /// Gets the picture, or none for bytes that did not decode.
    using Completion = std::function<void(std::optional<DecodedPicture>)>;

    /// Gets the picture and its PNG file, or none for bytes that did not decode.
    using PngCompletion = std::function<void(std::optional<EncodedPicture>)>;

    /// A picture that claims to be larger does not decode.
    static constexpr qint64 MAX_PIXELS = 64'000'000;

    virtual ~PictureDecoder() = default;

    /// The completion is called from the event loop, and never once the queue is gone.
    virtual std::unique_ptr<DecodeQueue> createQueue(Completion onDecoded) = 0;

    /// Decodes at once and at full size. Gives a null image for bytes that do not decode.
    virtual QImage decodeWhole(const QByteArray& bytes) = 0;

    /// Decodes at full size and encodes the picture as a PNG file, off the event thread and after the
    /// pictures handed over before. The completion is called from the event loop, and never once the owner is
    /// gone; the work stops soon after.
    virtual void decodeWholeAsPng(QByteArray bytes, Watch owner, PngCompletion onEncoded) = 0;
};

/// The largest of 8, 4, 2 and 1 by which a picture can be divided and still cover the pixels drawn when it is
/// fitted into the box.
int reductionFor(QSize picture, QSize box);

/// The size that a picture takes when it is fitted into the box with its aspect kept: in whole pixels, and at
/// least one.
QSize fittedSize(QSize picture, QSize box);

} // namespace tavio

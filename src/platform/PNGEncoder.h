#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <functional>

namespace tavio {

/// For any thread.
class PNGEncoder {
public:
    /// Asked now and then while a picture is encoded. Once it says no, the encoding stops.
    using GoOn = std::function<bool()>;

    PNGEncoder() = delete;

    /// A whole PNG file: 8-bit RGBA, unfiltered, in one IDAT chunk. No bytes for a null picture, which the
    /// format cannot hold, nor when memory runs out or `goOn` says no.
    static QByteArray encode(const QImage& picture, const GoOn& goOn = {});

    /// Appends a chunk. The type is its four letters as one big-endian number.
    static void writeChunk(QByteArray& png, std::uint32_t type, const QByteArray& data = {});
};

} // namespace tavio

#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace tavio {

class PNGEncoder {
public:
    PNGEncoder() = delete;

    /// A whole PNG file: 8-bit RGBA, unfiltered, in one IDAT chunk. No bytes for a null picture, which the
    /// format cannot hold.
    static QByteArray encode(const QImage& picture);

    /// Appends a chunk. The type is its four letters as one big-endian number.
    static void writeChunk(QByteArray& png, std::uint32_t type, const QByteArray& data = {});
};

} // namespace tavio

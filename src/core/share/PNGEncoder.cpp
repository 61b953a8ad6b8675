/*
 * Writes a picture as a PNG of three chunks: header, pixels and end. The pixels become RGBA rows,
 * which are deflated as one stream into a single IDAT chunk. A null picture or a failed
 * compression gives an empty array instead of a partial file.
 */
#include "core/share/PNGEncoder.h"

#include <QtEndian>

#include <zlib.h>

namespace tavio {

namespace {

// A chunk type is its four ASCII letters read as one big-endian number: 0x49, 0x48, 0x44, 0x52 for
// IHDR.
constexpr std::uint32_t IHDR = 0x49484452;
constexpr std::uint32_t IDAT = 0x49444154;
constexpr std::uint32_t IEND = 0x49454E44;

constexpr char BIT_DEPTH = 8;
constexpr char TRUECOLOUR_WITH_ALPHA = 6;
constexpr char DEFLATE = 0;
constexpr char NO_FILTER = 0;
constexpr char NO_INTERLACE = 0;
constexpr qsizetype BYTES_PER_PIXEL = 4;

void appendNumber(QByteArray& bytes, std::uint32_t number)
{
    // PNG stores numbers with the high byte first, so 640 becomes 00 00 02 80 on any machine.
    const std::uint32_t bigEndian = qToBigEndian(number);
    bytes.append(reinterpret_cast<const char*>(&bigEndian), sizeof bigEndian);
}

QByteArray header(const QImage& picture)
{
    QByteArray data;
    appendNumber(data, picture.width());
    appendNumber(data, picture.height());
    for (const char field : {BIT_DEPTH, TRUECOLOUR_WITH_ALPHA, DEFLATE, NO_FILTER, NO_INTERLACE})
        data.append(field);
    return data;
}

QByteArray scanLines(const QImage& picture)
{
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    const qsizetype rowBytes = rgba.width() * BYTES_PER_PIXEL;
    QByteArray lines;
    // Every row starts with a byte that names its filter. A picture 2 wide and 3 high takes (1 +
    // 8) * 3 = 27 bytes.
    lines.reserve((1 + rowBytes) * rgba.height());
    for (int y = 0; y < rgba.height(); ++y)
        lines.append(NO_FILTER).append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rowBytes);
    return lines;
}

QByteArray deflated(const QByteArray& bytes)
{
    // Goes into compress as the room available, and comes out as the bytes written.
    uLongf size = compressBound(bytes.size());
    QByteArray stream(static_cast<qsizetype>(size), Qt::Uninitialized);
    const int result = compress(reinterpret_cast<Bytef*>(stream.data()), &size,
                                reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size());
    // Empty stands for failure, which encode checks; a finished zlib stream has at least its
    // header.
    stream.truncate(result == Z_OK ? static_cast<qsizetype>(size) : 0);
    return stream;
}

} // namespace

QByteArray PNGEncoder::encode(const QImage& picture)
{
    const QByteArray pixels = picture.isNull() ? QByteArray() : deflated(scanLines(picture));
    if (pixels.isEmpty())
        return {};
    QByteArray png("\x89PNG\r\n\x1A\n");
    writeChunk(png, IHDR, header(picture));
    writeChunk(png, IDAT, pixels);
    writeChunk(png, IEND);
    return png;
}

void PNGEncoder::writeChunk(QByteArray& png, std::uint32_t type, const QByteArray& data)
{
    appendNumber(png, data.size());
    // Taken after the length, because the checksum covers the type and the data but not the
    // length.
    const qsizetype start = png.size();
    appendNumber(png, type);
    png.append(data);
    appendNumber(png,
                 crc32_z(0, reinterpret_cast<const Bytef*>(png.constData()) + start, png.size() - start));
}

} // namespace tavio

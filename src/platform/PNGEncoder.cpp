/*
 * Turns a picture into a PNG file in memory. Bands of rows are copied, converted to RGBA and fed
 * to a zlib stream, whose output grows as needed. The file is put together only once the whole
 * stream is done, so a failure or a refusal on the way leaves no partial file.
 */
#include "platform/PNGEncoder.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <optional>

namespace tavio {

namespace {

constexpr std::uint32_t IHDR = 0x49484452;
constexpr std::uint32_t IDAT = 0x49444154;
constexpr std::uint32_t IEND = 0x49454E44;

constexpr char BIT_DEPTH = 8;
constexpr char TRUECOLOUR_WITH_ALPHA = 6;
constexpr char DEFLATE = 0;
constexpr char NO_FILTER = 0;
constexpr char NO_INTERLACE = 0;
constexpr qsizetype BYTES_PER_PIXEL = 4;

/// Rows are converted a band at a time, so that no second copy of a large picture is made. A band this small
/// is also converted on the calling thread, where Qt would share a larger one out among threads of its own.
constexpr qsizetype BAND_PIXELS = 0xFFFF;

constexpr qsizetype OUTPUT_STEP = 256 * 1024;

void appendNumber(QByteArray& bytes, std::uint32_t number)
{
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

/// A zlib stream, written as its input comes.
class Deflater {
public:
    Deflater() { _isReady = deflateInit(&_stream, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Deflater()
    {
        if (_isReady)
            deflateEnd(&_stream);
    }

    // The stream's state belongs to one object: a copy would end it a second time.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Takes in the whole input before it returns, so the bytes need to last only for the call.
    // Once it has failed, each later call fails too. isLast ends the stream, so it goes with the
    // final bytes alone.
    bool add(const uchar* bytes, qsizetype size, bool isLast)
    {
        _stream.next_in = const_cast<uchar*>(bytes); // NOLINT(cppcoreguidelines-pro-type-const-cast)
        _stream.avail_in = static_cast<uInt>(size);
        const int flush = isLast ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // When finishing, the input can run out while zlib still holds output, so the loop goes on
        // until the stream's end.
        while (_isReady && (_stream.avail_in > 0 || (isLast && result != Z_STREAM_END))) {
            if (_output.size() - _written < OUTPUT_STEP / 2)
                _output.resize(_output.size() + OUTPUT_STEP);
            // Set anew each round, since resize() may have moved the buffer.
            _stream.next_out = reinterpret_cast<Bytef*>(_output.data() + _written);
            _stream.avail_out = static_cast<uInt>(_output.size() - _written);
            result = deflate(&_stream, flush);
            _written = _output.size() - _stream.avail_out;
            _isReady =
                result == Z_OK || result == Z_STREAM_END; // There is room, so no other answer is sound.
        }
        return _isReady;
    }

    QByteArray take()
    {
        // Cuts off the spare room behind the last byte written. _written is not reset, so this
        // comes last.
        _output.truncate(_written);
        return std::move(_output);
    }

private:
    z_stream _stream{};
    bool _isReady = false;
    QByteArray _output;
    qsizetype _written = 0;
};

/// Each row behind its filter byte, compressed in one piece.
std::optional<QByteArray> compressedRows(const QImage& picture, const PNGEncoder::GoOn& goOn)
{
    // A width of 1920 gives bands of 34 rows; one of 70000 would give 0, hence the minimum of 1.
    // The width is not zero, as encode() turns null pictures away.
    const int band = static_cast<int>(std::max<qsizetype>(1, BAND_PIXELS / picture.width()));
    const qsizetype rowBytes = qsizetype{picture.width()} * BYTES_PER_PIXEL;
    const auto filter = static_cast<uchar>(NO_FILTER);
    Deflater deflater;
    for (int top = 0; top < picture.height(); top += band) {
        if (goOn && !goOn())
            return std::nullopt;
        const QImage rgba = picture.copy(0, top, picture.width(), std::min(band, picture.height() - top))
                                .convertToFormat(QImage::Format_RGBA8888);
        if (rgba.isNull())
            return std::nullopt;
        for (int y = 0; y < rgba.height(); ++y) {
            // For 100 rows in bands of 34, true at top 68 and y 31.
            const bool isLast = top + y + 1 == picture.height();
            if (!deflater.add(&filter, 1, false) || !deflater.add(rgba.constScanLine(y), rowBytes, isLast))
                return std::nullopt;
        }
    }
    return deflater.take();
}

} // namespace

QByteArray PNGEncoder::encode(const QImage& picture, const GoOn& goOn)
{
    const auto pixels = picture.isNull() ? std::nullopt : compressedRows(picture, goOn);
    if (!pixels)
        return {};
    QByteArray png("\x89PNG\r\n\x1A\n");
    writeChunk(png, IHDR, header(picture));
    writeChunk(png, IDAT, *pixels);
    writeChunk(png, IEND);
    return png;
}

void PNGEncoder::writeChunk(QByteArray& png, std::uint32_t type, const QByteArray& data)
{
    appendNumber(png, data.size());
    // Marked behind the length, because the checksum covers only the type and the data. It is an
    // offset, not a pointer, as appending may move the bytes.
    const qsizetype start = png.size();
    appendNumber(png, type);
    png.append(data);
    appendNumber(png,
                 crc32_z(0, reinterpret_cast<const Bytef*>(png.constData()) + start, png.size() - start));
}

} // namespace tavio

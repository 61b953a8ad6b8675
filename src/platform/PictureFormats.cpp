#include "platform/PictureFormats.h"

#include "platform/PixelPool.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <mutex>

namespace tavio {

namespace {

constexpr QByteArrayView JPEG_START = "\xFF\xD8";
constexpr QByteArrayView JPEG_SCAN = "\xFF\xDA";
constexpr QByteArrayView JPEG_END = "\xFF\xD9";
constexpr QByteArrayView PNG_START = "\x89PNG\r\n\x1A\n";

/// The byte order of QImage::Format_RGB32.
constexpr TJPF PIXEL_FORMAT = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;

bool isAcceptable(QSize size)
{
    return !size.isEmpty() && qint64{size.width()} * size.height() <= PictureDecoder::MAX_PIXELS;
}

QSize reduced(QSize size, std::optional<QSize> box)
{
    const int reduction = box ? reductionFor(size, *box) : 1;
    return {(size.width() + reduction - 1) / reduction, (size.height() + reduction - 1) / reduction};
}

/// Many cameras bend the format in ways that cost no pixel. TurboJPEG tells them from damage by its message
/// alone, and reports only a picture's first flaw, which may hide that its end is missing.
bool isHarmless(QByteArrayView complaint, const QByteArray& jpeg)
{
    static constexpr std::array FLAWS{"extraneous bytes", "Invalid SOS parameters", "unknown JFIF revision",
                                      "Unknown Adobe color transform"};
    return std::ranges::any_of(FLAWS, [&](const char* flaw) { return complaint.contains(flaw); })
           && jpeg.lastIndexOf(JPEG_END) > jpeg.lastIndexOf(JPEG_SCAN);
}

std::optional<DecodedPicture> decodeJpeg(const QByteArray& bytes, std::optional<QSize> box, PixelPool& pool)
{
    // A handle is cheap, and a used one carries tables and errors over to the next picture.
    const std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitDecompress(), &tjDestroy);
    if (!handle)
        return std::nullopt;

    // This also fails for headers that do decode. One that does not leaves the size empty.
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    QSize size;
    int subsampling = 0;
    int colourSpace = 0;
    tjDecompressHeader3(handle.get(), data, bytes.size(), &size.rwidth(), &size.rheight(), &subsampling,
                        &colourSpace);
    if (!isAcceptable(size))
        return std::nullopt;

    QImage pixels = pool.take(reduced(size, box));
    if (pixels.isNull())
        return std::nullopt;
    const int status = tjDecompress2(handle.get(), data, bytes.size(), pixels.bits(), pixels.width(),
                                     pixels.bytesPerLine(), pixels.height(), PIXEL_FORMAT, TJFLAG_LIMITSCANS);
    if (status != 0 && !isHarmless(tjGetErrorStr2(handle.get()), bytes))
        return std::nullopt;
    return DecodedPicture{std::move(pixels), size, bytes};
}

/// Qt lets libpng complain on standard error, so a PNG that was cut or damaged must not get that far.
bool areChunksIntact(QByteArrayView chunks)
{
    // A chunk is a length, a type, that many bytes, and a checksum of the type and the bytes.
    constexpr qsizetype FIELD = 4;
    while (chunks.size() >= 3 * FIELD) {
        const qint64 length = qFromBigEndian<quint32>(chunks.data());
        if (length > chunks.size() - 3 * FIELD)
            return false;
        const QByteArrayView checked = chunks.sliced(FIELD, FIELD + length);
        const auto checksum = crc32_z(0, reinterpret_cast<const Bytef*>(checked.data()), checked.size());
        if (checksum != qFromBigEndian<quint32>(checked.end()))
            return false;
        if (checked.startsWith("IEND"))
            return true;
        chunks = chunks.sliced(3 * FIELD + length);
    }
    return false;
}

std::optional<DecodedPicture> decodeWithQt(const char* format, const QByteArray& bytes,
                                           std::optional<QSize> box)
{
    // Qt's own limit is lower than ours, and is enforced with a warning.
    static std::once_flag once;
    std::call_once(once, &QImageReader::setAllocationLimit,
                   PictureDecoder::MAX_PIXELS * sizeof(QRgba64) / 1'000'000);

    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    if (!isAcceptable(reader.size()))
        return std::nullopt;
    QImage pixels = reader.read();
    if (pixels.isNull())
        return std::nullopt;

    const QSize size = pixels.size();
    pixels.convertTo(pixels.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return DecodedPicture{pixels.scaled(reduced(size, box), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                          size, bytes};
}

} // namespace

std::optional<DecodedPicture> decodePicture(const QByteArray& bytes, std::optional<QSize> box,
                                            PixelPool& pool)
{
    if (bytes.startsWith(JPEG_START))
        return decodeJpeg(bytes, box, pool);
    if (bytes.startsWith(PNG_START) && areChunksIntact(QByteArrayView(bytes).sliced(PNG_START.size())))
        return decodeWithQt("png", bytes, box);
    if (bytes.startsWith("GIF8"))
        return decodeWithQt("gif", bytes, box);
    if (bytes.startsWith("BM"))
        return decodeWithQt("bmp", bytes, box);
    return std::nullopt;
}

} // namespace tavio

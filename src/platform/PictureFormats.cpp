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

/// Filtered to the size drawn. Where the filter cannot, as they are, for whoever draws them to scale.
std::optional<DecodedPicture> filtered(std::optional<DecodedPicture> picture, QSize drawn, PixelPool& pool,
                                       PictureFilter& filter)
{
    if (!picture || picture->pixels.size() == drawn)
        return picture;
    QImage& pixels = picture->pixels;
    QImage into = pixels.format() == QImage::Format_RGB32 ? pool.take(drawn) : QImage(drawn, pixels.format());
    const auto planesOf = [](QImage& image) {
        return PixelPlanes{PixelPlanes::Layout::ARGB32,
                           image.size(),
                           {image.bits()},
                           {static_cast<int>(image.bytesPerLine())}};
    };
    if (!into.isNull() && filter.scale(planesOf(pixels), planesOf(into)))
        pixels = std::move(into);
    return picture;
}

/// A JPEG whose header has been read.
class Jpeg {
public:
    explicit Jpeg(const QByteArray& bytes)
        : bytes(bytes)
    {
        // This also fails for headers that do decode. One that does not leaves the size empty.
        if (_handle)
            tjDecompressHeader3(_handle.get(), data(), bytes.size(), &size.rwidth(), &size.rheight(),
                                &subsampling, &colourSpace);
    }

    bool isAcceptable() const { return _handle && tavio::isAcceptable(size); }

    /// Whether the pixels came out, in spite of a flaw that costs none.
    bool hasDecoded(int status) const
    {
        return status == 0 || isHarmless(tjGetErrorStr2(_handle.get()), bytes);
    }

    tjhandle handle() const { return _handle.get(); }
    const uchar* data() const { return reinterpret_cast<const uchar*>(bytes.constData()); }

    const QByteArray& bytes;
    QSize size;
    int subsampling = 0;
    int colourSpace = 0;

private:
    // A handle is cheap, and a used one carries tables and errors over to the next picture.
    std::unique_ptr<void, decltype(&tjDestroy)> _handle{tjInitDecompress(), &tjDestroy};
};

std::optional<DecodedPicture> decodeJpeg(const QByteArray& bytes, std::optional<QSize> box, PixelPool& pool)
{
    const Jpeg jpeg(bytes);
    if (!jpeg.isAcceptable())
        return std::nullopt;
    QImage pixels = pool.take(reduced(jpeg.size, box));
    if (pixels.isNull())
        return std::nullopt;
    const int status = tjDecompress2(jpeg.handle(), jpeg.data(), bytes.size(), pixels.bits(), pixels.width(),
                                     pixels.bytesPerLine(), pixels.height(), PIXEL_FORMAT, TJFLAG_LIMITSCANS);
    if (!jpeg.hasDecoded(status))
        return std::nullopt;
    return DecodedPicture{std::move(pixels), jpeg.size, bytes};
}

/// How the filter reads the planes of a JPEG of this kind. None where the JPEG has no such planes.
std::optional<PixelPlanes::Layout> layoutOf(const Jpeg& jpeg)
{
    using enum PixelPlanes::Layout;
    if (jpeg.colourSpace == TJCS_GRAY)
        return GREY;
    if (jpeg.colourSpace != TJCS_YCbCr)
        return std::nullopt;
    switch (jpeg.subsampling) {
    case TJSAMP_444:
        return YCBCR_444;
    case TJSAMP_422:
        return YCBCR_422;
    case TJSAMP_420:
        return YCBCR_420;
    case TJSAMP_440:
        return YCBCR_440;
    case TJSAMP_411:
        return YCBCR_411;
    default:
        return std::nullopt;
    }
}

/// Lays the planes out in the buffer, each line where SIMD code reads it fastest. None when memory has run
/// out.
std::optional<PixelPlanes> layOutPlanes(int subsampling, PixelPlanes::Layout layout, QSize size,
                                        std::unique_ptr<PixelBuffer>& buffer)
{
    constexpr int ALIGNMENT = 64;
    PixelPlanes planes{layout, size};
    std::array<std::size_t, 3> offsets{};
    std::size_t byteCount = 0;
    const int count = layout == PixelPlanes::Layout::GREY ? 1 : 3;
    for (int component = 0; component < count; ++component) {
        const int width = tjPlaneWidth(component, size.width(), subsampling);
        const int height = tjPlaneHeight(component, size.height(), subsampling);
        planes.bytesPerLine.at(component) = (width + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
        offsets.at(component) = byteCount;
        byteCount += static_cast<std::size_t>(planes.bytesPerLine.at(component)) * height;
    }
    byteCount += ALIGNMENT; // Such code may also read a little past the end.
    if (!buffer || buffer->byteCount() != byteCount) {
        buffer.reset();
        buffer = std::make_unique<PixelBuffer>(byteCount);
    }
    if (!buffer->isValid())
        return std::nullopt;
    for (int component = 0; component < count; ++component)
        planes.data.at(component) = buffer->data() + offsets.at(component);
    return planes;
}

/// Decodes to the JPEG's own planes, which filter fastest, and turns them to RGB at the size drawn.
std::optional<DecodedPicture> decodeJpegToFit(const QByteArray& bytes, QSize box, PixelPool& pool,
                                              DecodeScratch& scratch)
{
    const Jpeg jpeg(bytes);
    if (!jpeg.isAcceptable())
        return std::nullopt;
    const QSize decodedSize = reduced(jpeg.size, box);
    const QSize drawn = fittedSize(jpeg.size, box);
    const auto layout = layoutOf(jpeg);
    if (!layout || decodedSize == drawn)
        return filtered(decodeJpeg(bytes, box, pool), drawn, pool, scratch.filter);

    auto decoded = layOutPlanes(jpeg.subsampling, *layout, decodedSize, scratch.decodedPlanes);
    auto scaled = layOutPlanes(jpeg.subsampling, *layout, drawn, scratch.filteredPlanes);
    QImage pixels = pool.take(drawn);
    if (!decoded || !scaled || pixels.isNull())
        return std::nullopt;
    const int status = tjDecompressToYUVPlanes(jpeg.handle(), jpeg.data(), bytes.size(), decoded->data.data(),
                                               decodedSize.width(), decoded->bytesPerLine.data(),
                                               decodedSize.height(), TJFLAG_LIMITSCANS);
    if (!jpeg.hasDecoded(status))
        return std::nullopt;
    if (!scratch.filter.scale(*decoded, *scaled))
        return decodeJpeg(bytes, box, pool); // For whoever draws it to scale.

    std::array<const uchar*, 3> planes{scaled->data[0], scaled->data[1], scaled->data[2]};
    if (tjDecodeYUVPlanes(jpeg.handle(), planes.data(), scaled->bytesPerLine.data(), jpeg.subsampling,
                          pixels.bits(), drawn.width(), pixels.bytesPerLine(), drawn.height(), PIXEL_FORMAT,
                          0)
        != 0)
        return std::nullopt;
    return DecodedPicture{std::move(pixels), jpeg.size, bytes};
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

void allowQtLargePictures()
{
    static std::once_flag once;
    std::call_once(once, &QImageReader::setAllocationLimit,
                   PictureDecoder::MAX_PIXELS * sizeof(QRgba64) / 1'000'000);
}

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

std::optional<DecodedPicture> decodeToFit(const QByteArray& bytes, QSize box, PixelPool& pool,
                                          DecodeScratch& scratch)
{
    if (box.isEmpty())
        return decodePicture(bytes, box, pool);
    if (bytes.startsWith(JPEG_START))
        return decodeJpegToFit(bytes, box, pool, scratch);
    auto picture = decodePicture(bytes, std::nullopt, pool);
    const QSize drawn = picture ? fittedSize(picture->size, box) : QSize();
    return filtered(std::move(picture), drawn, pool, scratch.filter);
}

} // namespace tavio

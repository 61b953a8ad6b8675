/*
 * Drives the decoder from the event thread while its workers decode pictures for queues or turn
 * whole pictures into PNG files. Results arrive through callbacks that run only while the event
 * loop turns, so a test can hand over work, cancel it or destroy its owner before anything is
 * delivered. Test pictures are made in memory, and some then have bytes of their headers changed,
 * to claim a size or carry a flaw. The fixture collects what its queue delivers, and its helpers
 * wait for that.
 */
#include "platform/ThreadedDecoder.h"

#include "support/FineLines.h"
#include "support/Testing.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace tavio {
namespace {

const QSize BOX(416, 302);

/// Red on the left, blue on the right.
QByteArray encode(QSize size, const char* format = "jpeg", QImage::Format depth = QImage::Format_RGB32)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The painter is a temporary that ends with this statement, before the image is converted and
    // saved. The rectangle is wider than what is left of the image and is clipped at its edge.
    QPainter(&image).fillRect(size.width() / 2, 0, size.width(), size.height(), Qt::blue);
    QBuffer buffer;
    EXPECT_TRUE(image.convertToFormat(depth).save(&buffer, format));
    return buffer.data();
}

QByteArray encode(const QImage& image, const char* format)
{
    QBuffer buffer;
    EXPECT_TRUE(image.save(&buffer, format));
    return buffer.data();
}

/// At the highest quality, so that the lines come through.
QByteArray jpeg(const QImage& image, TJSAMP subsampling)
{
    const std::unique_ptr<void, decltype(&tjDestroy)> encoder(tjInitCompress(), &tjDestroy);
    uchar* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, the encoder allocates one itself, which tjFree must release. The return
    // statement copies the bytes before that happens.
    EXPECT_EQ(tjCompress2(encoder.get(), image.constBits(), image.width(), image.bytesPerLine(),
                          image.height(), TJPF_BGRX, &buffer, &size, subsampling, 100, 0),
              0);
    const std::unique_ptr<uchar, decltype(&tjFree)> bytes(buffer, &tjFree);
    return {reinterpret_cast<const char*>(bytes.get()), static_cast<qsizetype>(size)};
}

bool isRedAndBlue(const QImage& image)
{
    // JPEG does not give back exact colours, so the opposite corners need only be nearly pure red
    // and nearly pure blue.
    const QRgb first = image.pixel(0, 0);
    const QRgb last = image.pixel(image.rect().bottomRight());
    return qRed(first) > 240 && qBlue(first) < 16 && qRed(last) < 16 && qBlue(last) > 240;
}

QByteArray jpegClaiming(quint16 width, quint16 height)
{
    QByteArray jpeg = encode({64, 64});
    // Behind the two bytes of the frame marker come two of length and one of precision, so the
    // height starts at offset 5 and the width at 7, both big-endian.
    char* size = jpeg.data() + jpeg.indexOf("\xFF\xC0") + 5;
    qToBigEndian(height, size);
    qToBigEndian(width, size + 2);
    return jpeg;
}

QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray png = encode({64, 64}, "png");
    char* header = png.data() + png.indexOf("IHDR");
    qToBigEndian(width, header + 4);
    qToBigEndian(height, header + 8);
    // The checksum covers the 4 bytes of the chunk's name and its 13 of data, and is stored right
    // behind these 17. Without a new one the picture would be refused for its checksum and not for
    // its size.
    qToBigEndian<quint32>(crc32(0, reinterpret_cast<const Bytef*>(header), 17), header + 17);
    return png;
}

QByteArray withStrayBytes(QByteArray jpeg)
{
    return jpeg.insert(jpeg.indexOf("\xFF\xDB"), "stray");
}

class ThreadedDecoderTest : public testing::Test {
protected:
    /// None for bytes that did not decode.
    std::optional<DecodedPicture> outcomeOf(const QByteArray& bytes, QSize box = BOX)
    {
        queue->decode(bytes, box);
        // Either kind of result ends the wait, and both are taken out again, so the next call
        // starts from nothing. If the wait runs out, an empty picture comes back and not none, so
        // a timeout does not pass for a picture that failed to decode.
        EXPECT_TRUE(waitUntil([&] { return !pictures.empty() || failures > 0; }));
        if (std::exchange(failures, 0) > 0)
            return std::nullopt;
        return pictures.empty() ? DecodedPicture() : std::exchange(pictures, {}).back();
    }

    DecodedPicture decode(const QByteArray& bytes, QSize box = BOX)
    {
        return outcomeOf(bytes, box).value_or(DecodedPicture());
    }

    /// Gives what was handed over earlier the time to arrive, if it is going to.
    void letWorkersRun()
    {
        int count = 0;
        const auto other = decoder->createQueue([&](const std::optional<DecodedPicture>&) { ++count; });
        // Each round waits for its picture before handing over the next, because a queue may skip
        // pictures that a newer one replaces, and the count would then never reach 3.
        for (int round = 1; round <= 3; ++round) {
            other->decode(large, {1920, 1080});
            ASSERT_TRUE(waitUntil([&] { return count == round; }));
        }
    }

    const QByteArray small = encode({64, 48});
    const QByteArray large = encode({1920, 1080});
    std::vector<DecodedPicture> pictures;
    int failures = 0;
    std::unique_ptr<PictureDecoder> decoder = std::make_unique<ThreadedDecoder>();
    // Declared last, the queue is destroyed before the decoder and before the two results that its
    // callback writes to.
    std::unique_ptr<DecodeQueue> queue = decoder->createQueue([this](std::optional<DecodedPicture> picture) {
        if (picture)
            pictures.push_back(std::move(*picture));
        else
            ++failures;
    });
};

TEST_F(ThreadedDecoderTest, DecodesAndFiltersToTheSizeDrawn)
{
    // The picture keeps its shape and fills the box in one direction: 1920 by 1080 in a box 481
    // wide gives a height of 270.56, rounded to 271. Smaller pictures are enlarged, so 640 by 480
    // becomes 1440 by 1080. An empty box gives an eighth of the size, rounded up, 88 by 42 for 701
    // by 333.
    const struct {
        const char* format;
        QSize size, box, pixels;
    } cases[] = {
        {"jpeg", {1920, 1080}, BOX, {416, 234}},          {"jpeg", {1920, 1080}, {480, 999}, {480, 270}},
        {"jpeg", {1920, 1080}, {481, 999}, {481, 271}},   {"jpeg", {1920, 1080}, {9999, 135}, {240, 135}},
        {"jpeg", {640, 480}, {1920, 1080}, {1440, 1080}}, {"jpeg", {701, 333}, {0, 0}, {88, 42}},
        {"png", {701, 333}, {300, 300}, {300, 143}},      {"bmp", {64, 48}, BOX, {403, 302}},
    };
    for (const auto& [format, size, box, pixels] : cases) {
        SCOPED_TRACE(testing::PrintToString(box));
        const QByteArray bytes = encode(size, format);
        const DecodedPicture picture = decode(bytes, box);
        EXPECT_EQ(picture.size, size);
        // This compares addresses, so the picture must share the bytes that were handed over and
        // not carry a copy.
        EXPECT_EQ(picture.bytes.constData(), bytes.constData());
        ASSERT_EQ(picture.pixels.size(), pixels);
        EXPECT_EQ(picture.pixels.format(), QImage::Format_RGB32);
        EXPECT_TRUE(isRedAndBlue(picture.pixels));
        EXPECT_EQ(decoder->decodeWhole(bytes).size(), size);
    }
}

TEST_F(ThreadedDecoderTest, AveragesWhatAPixelCoversAndBlendsWhereItEnlarges)
{
    // Sampling would make these lines a pattern of dots 70 grey levels away.
    const QImage chart = fineLines({192, 108});
    // At two thirds of the chart's size, each drawn pixel covers one and a half by one and a half
    // of the chart's.
    const QSize box(128, 72);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"PNG", encode(chart, "png")},
        {"JPEG 4:4:4", jpeg(chart, TJSAMP_444)},
        {"JPEG 4:2:0", jpeg(chart, TJSAMP_420)},
        {"grey JPEG", jpeg(chart, TJSAMP_GRAY)},
    };
    for (const auto& [name, bytes] : cases) {
        const QImage pixels = decode(bytes, box).pixels;
        ASSERT_EQ(pixels.size(), box) << name;
        // The reference is averaged from the decoder's own full-size picture and not from the
        // chart, so what JPEG itself loses does not count as a filtering error.
        EXPECT_LT(greyDistance(pixels, areaAverage(decoder->decodeWhole(bytes), box)), 2) << name;
    }

    // Decoded at 1/2 first, and then filtered.
    const QByteArray bytes = jpeg(chart, TJSAMP_422);
    // This picture stands for the intermediate step. The smaller one is a third of the chart, so
    // it has to match the average of this half at two thirds.
    const QImage half = decode(bytes, {96, 54}).pixels;
    ASSERT_EQ(half.size(), QSize(96, 54));
    EXPECT_LT(greyDistance(decode(bytes, {64, 36}).pixels, areaAverage(half, {64, 36})), 2);

    // Nearest-neighbour sampling would only widen each pixel.
    QImage edge(8, 2, QImage::Format_RGB32);
    edge.fill(Qt::black);
    QPainter(&edge).fillRect(4, 0, 4, 2, Qt::white);
    const QImage enlarged = decode(encode(edge, "png"), {32, 8}).pixels;
    std::vector<int> greys;
    for (int x = 0; x < enlarged.width(); ++x)
        greys.push_back(qGray(enlarged.pixel(x, 4)));
    // Only black and white go in, and each pixel becomes 4 wide. Greys between them can come only
    // from blending across the edge.
    EXPECT_GE(std::ranges::count_if(greys, [](int grey) { return grey > 20 && grey < 235; }), 2)
        << testing::PrintToString(greys);
}

TEST_F(ThreadedDecoderTest, DeliversBadPicturesAsNoneWithoutAWord)
{
    const QByteArray png = encode({640, 480}, "png");
    // The stray bytes before the cut matter: a flaw that is tolerated must not hide the cut that
    // follows it. The last sizes are about pixels and not bytes, as 8001 by 8000 makes 64,008,000
    // of them, and the PNG merely claims that many in its header.
    const std::pair<const char*, QByteArray> cases[] = {
        {"nothing", {}},
        {"text", "<html>Not found</html>"},
        {"JPEG of garbage", "\xFF\xD8\xFF garbage"},
        {"JPEG cut in its header", large.left(100)},
        {"JPEG cut in its pixels", large.left(large.size() / 2)},
        {"JPEG cut and closed", large.left(large.size() / 2) + "\xFF\xD9"},
        {"JPEG cut after a harmless flaw", withStrayBytes(large).left(large.size() / 2)},
        {"JPEG that claims 4 gigapixels", jpegClaiming(65'000, 65'000)},
        {"JPEG just too large", encode({8001, 8000}, "jpeg", QImage::Format_Grayscale8)},
        {"PNG cut", png.left(png.size() / 2)},
        {"PNG damaged", QByteArray(png).replace(png.size() / 2, 4, "oops")},
        {"PNG just too large", pngClaiming(8001, 8000)},
        {"GIF of garbage", "GIF89a"},
        {"BMP of garbage", "BM is how this text starts"},
    };
    testing::internal::CaptureStderr();
    for (const auto& [name, bytes] : cases) {
        EXPECT_TRUE(decoder->decodeWhole(bytes).isNull()) << name;
        EXPECT_FALSE(outcomeOf(bytes)) << name;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A good picture must still come through the queue that has just reported all these failures.
    EXPECT_EQ(decode(small).bytes, small);
}

/// Qt reads its limit on every thread, the event thread's own pictures too, so it is not to change while
/// workers run.
TEST_F(ThreadedDecoderTest, RaisesQtsLimitOnPicturesBeforeItsWorkersStart)
{
    // Qt counts this limit in megabytes, and a QRgba64 pixel takes 8 bytes, the room that a
    // picture with 16 bits per channel needs.
    EXPECT_EQ(QImageReader::allocationLimit(), PictureDecoder::MAX_PIXELS * sizeof(QRgba64) / 1'000'000);
}

TEST_F(ThreadedDecoderTest, AcceptsTheFlawsOfRealCameras)
{
    // The flaws are stray bytes between two segments, 32 bytes of filling before the closing
    // two-byte marker, and 32 zeros after it.
    for (const QByteArray& bytes :
         {withStrayBytes(small), QByteArray(small).insert(small.size() - 2, 32, 'x'),
          QByteArray(small).append(32, '\0')})
        EXPECT_TRUE(isRedAndBlue(decode(bytes).pixels));
}

TEST_F(ThreadedDecoderTest, DeliversFromTheEventLoopInOrderAndTheNewestWins)
{
    std::vector<QByteArray> frames;
    // Each frame has a width of its own, from 1000 to 1019, by which the order of delivery can be
    // read off below.
    for (int width = 1000; width < 1020; ++width)
        frames.push_back(encode({width, 500}));
    for (const QByteArray& frame : frames)
        queue->decode(frame, BOX);
    // The event loop has not turned since the frames were handed over, so even one that is already
    // decoded must still be waiting.
    EXPECT_TRUE(pictures.empty());

    ASSERT_TRUE(waitUntil([&] { return !pictures.empty() && pictures.back().bytes == frames.back(); }));
    EXPECT_LE(pictures.size(), 3U);
    EXPECT_TRUE(
        std::ranges::is_sorted(pictures, {}, [](const auto& picture) { return picture.size.width(); }));
}

TEST_F(ThreadedDecoderTest, DeliversNothingAfterCancel)
{
    // The loop does not turn between decode and cancel either. A picture finished during the
    // longest sleep is therefore still undelivered, and cancel has to drop that one as well as one
    // in the middle of decoding.
    for (const int microseconds : {0, 500, 20'000}) {
        queue->decode(large, BOX);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
        queue->cancel();
    }
    letWorkersRun();
    EXPECT_TRUE(pictures.empty());
    EXPECT_EQ(decode(small).bytes, small);
}

TEST_F(ThreadedDecoderTest, ACompletionMayDestroyItsOwnQueueAndOthers)
{
    std::vector<std::unique_ptr<DecodeQueue>> queues;
    int count = 0;
    for (int index = 0; index < 6; ++index) {
        // Clearing the vector destroys the queue whose callback is running. The callback then
        // reads step, which lives in the callback itself, so the decoder has to keep that alive
        // until it returns. The other five queues go at the same time and must not add to the
        // count.
        queues.push_back(decoder->createQueue([&, step = std::make_shared<int>(1)](const auto&) {
            queues.clear();
            count += *step;
        }));
        queues.back()->decode(small, BOX);
    }
    ASSERT_TRUE(waitUntil([&] { return count > 0; }));
    letWorkersRun();
    EXPECT_EQ(count, 1);
}

TEST_F(ThreadedDecoderTest, PicturesAndQueuesOutliveTheDecoder)
{
    const QImage image = decode(large).pixels;
    queue->decode(large, BOX);
    // One picture is in work when the decoder goes, and another is handed to the queue afterwards.
    // Neither may arrive, while the pixels delivered earlier stay readable.
    decoder.reset();
    queue->decode(small, BOX);
    processEvents();
    queue.reset();
    EXPECT_TRUE(pictures.empty());
    EXPECT_TRUE(isRedAndBlue(image));
}

class WholePngTest : public ThreadedDecoderTest {
protected:
    void make(const QByteArray& bytes, const Lifetime& owner)
    {
        decoder->decodeWholeAsPng(
            bytes, owner, [this](std::optional<EncodedPicture> file) { files.push_back(std::move(file)); });
    }

    std::vector<std::optional<EncodedPicture>> files;
    const Lifetime owner;
};

TEST_F(WholePngTest, MakesThemInTurnAndDeliversThemFromTheEventLoop)
{
    // The text in the middle cannot be decoded but still takes its turn, so the third file arrives
    // at index 2 and none at index 1.
    for (const QByteArray& bytes : {large, QByteArray("<html>Not found</html>"), encode({701, 333}, "png")})
        make(bytes, owner);
    EXPECT_TRUE(files.empty());

    ASSERT_TRUE(waitUntil([&] { return files.size() == 3; }));
    for (const std::size_t index : {0, 2}) {
        ASSERT_TRUE(files[index]) << index;
        const auto& [pixels, png] = *files[index];
        EXPECT_EQ(pixels.size(), index == 0 ? QSize(1920, 1080) : QSize(701, 333));
        EXPECT_TRUE(isRedAndBlue(pixels));
        // QImage compares formats as well as pixels, hence the conversion before the comparison.
        EXPECT_TRUE(QImage::fromData(png, "PNG") == pixels.convertToFormat(QImage::Format_ARGB32));
    }
    EXPECT_FALSE(files[1]);
}

TEST_F(WholePngTest, NoneIsDeliveredOnceItsOwnerOrTheDecoderIsGone)
{
    Lifetime leaving;
    make(large, leaving);
    make(large, leaving);
    leaving.renew();
    // This one stands behind the two whose owner is gone. Its arrival as the first and only file
    // shows that they were passed over and not just late.
    make(small, owner);
    ASSERT_TRUE(waitUntil([&] { return !files.empty(); }));
    ASSERT_EQ(files.size(), 1U);
    EXPECT_EQ(files[0]->pixels.size(), QSize(64, 48));

    make(large, owner);
    decoder.reset();
    processEvents();
    EXPECT_EQ(files.size(), 1U);
}

} // namespace
} // namespace tavio

/*
 * Checks the PNG encoder in three ways: byte by byte on a tiny picture, by decoding its output
 * with Qt, and by stopping it through its callback. An empty result stands for both a null picture
 * and a stopped encoding.
 */
#include "platform/PNGEncoder.h"

#include "support/Testing.h"

#include <random>

namespace tavio {
namespace {

TEST(PNGEncoderTest, WritesOneUnfilteredChunkOfStraightRgba)
{
    QImage picture(2, 1, QImage::Format_ARGB32_Premultiplied);
    // Premultiplied red 0x80 at alpha 0x80 is full red when straight, hence ff000080 in the data
    // below.
    picture.setPixel(0, 0, 0x80800000);
    picture.setPixel(1, 0, 0);
    const QByteArray png = PNGEncoder::encode(picture);

    EXPECT_EQ(png.first(29).toHex(), "89504e470d0a1a0a"
                                     "0000000d49484452"
                                     "00000002000000010806000000");
    EXPECT_EQ(png.sliced(37, 4), "IDAT");
    // qUncompress wants the size of the result in four bytes up front: one filter byte and two
    // pixels of four bytes make 9. The 16 bytes cut from the end are this chunk's checksum and the
    // closing chunk of 12.
    const QByteArray expectedSize = QByteArray::fromHex("00000009");
    EXPECT_EQ(qUncompress(expectedSize + png.sliced(41).chopped(16)).toHex(), "00ff00008000000000");
    EXPECT_EQ(png.last(12).toHex(), "0000000049454e44ae426082");

    EXPECT_EQ(PNGEncoder::encode(QImage()), "");
}

QImage noise(QSize size, QImage::Format format)
{
    std::mt19937 random(1);
    QImage picture(size, format);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, random());
    }
    return picture;
}

TEST(PNGEncoderTest, AnotherDecoderReadsTheVeryPixels)
{
    for (const QSize size : {QSize(131, 67), QSize(131, 1201)}) {
        for (const auto format : {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_RGB888}) {
            const QImage picture = noise(size, format);
            const QImage decoded = QImage::fromData(PNGEncoder::encode(picture), "PNG");
            // QImage's comparison includes the format, so the original is converted to the one
            // with alpha that the decoder is to give.
            EXPECT_TRUE(decoded == picture.convertToFormat(QImage::Format_ARGB32)) << size.height() << format;
        }
    }
}

TEST(PNGEncoderTest, StopsWhenToldAndNotBefore)
{
    const QImage picture = noise({131, 1201}, QImage::Format_RGB32);
    int asked = 0;
    EXPECT_EQ(PNGEncoder::encode(picture, [&] { return ++asked < 2; }), "");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(PNGEncoder::encode(picture, [] { return true; }), PNGEncoder::encode(picture));
}

} // namespace
} // namespace tavio

#include "platform/PixelPool.h"

#include "support/Testing.h"

namespace tavio {
namespace {

constexpr QSize SIZE(64, 48);
constexpr QRgb MARK = 0xFF123456;

/// A new buffer is blank, even where it has the address of an old one.
bool isReused(const QImage& image)
{
    return image.pixel(9, 9) == MARK;
}

TEST(PixelPoolTest, ReusesABufferOnceTheLastCopyOfItsImageIsGone)
{
    PixelPool pool;
    QImage image = pool.take(SIZE);
    image.fill(MARK);
    QImage copy = image;
    image = {};
    EXPECT_FALSE(isReused(pool.take(SIZE)));
    copy = {};
    EXPECT_TRUE(isReused(pool.take(SIZE)));
}

TEST(PixelPoolTest, KeepsNoBufferOfAnotherSize)
{
    PixelPool pool;
    QImage late = pool.take(SIZE);
    late.fill(MARK);
    pool.take(SIZE).fill(MARK);

    const QImage larger = pool.take(SIZE * 2);
    late = {};
    EXPECT_FALSE(isReused(larger));
    EXPECT_FALSE(isReused(pool.take(SIZE)));
}

} // namespace
} // namespace tavio

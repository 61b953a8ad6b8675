/*
 * Draws thin diagonal lines, scales pictures by exact averaging, and measures how far two pictures
 * differ in grey, so that a scaled picture can be held against an exact one.
 */
#include "support/FineLines.h"

#include <algorithm>
#include <cmath>

namespace tavio {

QImage fineLines(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Lines lie 4 pixels apart in the upper half and 3 in the lower.
            const int period = 2 * y < size.height() ? 4 : 3;
            // The lines slant one way on the left and the other on the right. Adding a multiple of
            // the period keeps the sum from going negative without moving the lines: with height
            // 10 and period 3, x = 6 and y = 9 give 27 instead of -3.
            const int along = 2 * x < size.width() ? x + y : x + period * size.height() - y;
            image.setPixel(x, y, along % period == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return image;
}

QImage areaAverage(const QImage& image, QSize size)
{
    QImage average(size, QImage::Format_RGB32);
    const double across = static_cast<double>(image.width()) / size.width();
    const double down = static_cast<double>(image.height()) / size.height();
    // The part of a source pixel that lies within the span, from 0 to 1. Going from 3 pixels to 2,
    // each target spans 1.5: the first takes pixel 0 whole and half of pixel 1.
    const auto share = [](int pixel, double from, double to) {
        return std::max(0.0, std::min(pixel + 1.0, to) - std::max<double>(pixel, from));
    };
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            double sum = 0;
            // For the last row, (y + 1) * down comes to the image's height, which is one past its
            // last pixel.
            const int lastY = std::min(image.height() - 1, static_cast<int>((y + 1) * down));
            const int lastX = std::min(image.width() - 1, static_cast<int>((x + 1) * across));
            for (int sourceY = static_cast<int>(y * down); sourceY <= lastY; ++sourceY) {
                for (int sourceX = static_cast<int>(x * across); sourceX <= lastX; ++sourceX) {
                    sum += share(sourceX, x * across, (x + 1) * across)
                           * share(sourceY, y * down, (y + 1) * down) * qGray(image.pixel(sourceX, sourceY));
                }
            }
            const int grey = static_cast<int>(std::lround(sum / (across * down)));
            average.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return average;
}

// Gives the mean difference per pixel, from 0 for equal greys to 255 for black against white. The
// expected picture has to cover the size of the shown one.
double greyDistance(const QImage& shown, const QImage& expected)
{
    double sum = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            sum += std::abs(qGray(shown.pixel(x, y)) - qGray(expected.pixel(x, y)));
    }
    return sum / (shown.width() * shown.height());
}

} // namespace tavio

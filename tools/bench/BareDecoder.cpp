/*
 * Measures the mean size of the pictures and the processor time that one thread needs to decode
 * one. Both divide by the number of pictures, so there must be at least one.
 */
#include "bench/BareDecoder.h"

#include "demo_server/Pictures.h"

#include <QImage>

#include <turbojpeg.h>

#include <memory>
#include <stdexcept>

namespace tavio::bench {

BareDecoder::BareDecoder()
    : _pictures(demo::readyMadePictures())
{
}

double BareDecoder::kilobytesPerPicture() const
{
    double bytes = 0;
    for (const QByteArray& picture : _pictures)
        bytes += static_cast<double>(picture.size());
    return bytes / 1000 / static_cast<double>(_pictures.size());
}

Milliseconds BareDecoder::cpuPerPicture() const
{
    constexpr std::size_t DECODES = 60;
    // The deleter frees the handle even when a decode throws.
    const std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitDecompress(), &tjDestroy);
    QImage pixels(demo::pictureSize("FullHD"), QImage::Format_RGB32);
    pixels.fill(Qt::black); // Page faults are no part of the yardstick.

    const Milliseconds before = cpuTime(CLOCK_THREAD_CPUTIME_ID);
    for (std::size_t index = 0; index < DECODES; ++index) {
        const QByteArray& jpeg = _pictures[index % _pictures.size()];
        // A pitch of 0 means rows without padding, which holds for four bytes a pixel; BGRA is the
        // byte order of RGB32 on little-endian machines.
        if (tjDecompress2(handle.get(), reinterpret_cast<const uchar*>(jpeg.constData()), jpeg.size(),
                          pixels.bits(), pixels.width(), 0, pixels.height(), TJPF_BGRA, 0)
            != 0)
            throw std::runtime_error(tjGetErrorStr2(handle.get()));
    }
    return (cpuTime(CLOCK_THREAD_CPUTIME_ID) - before) / DECODES;
}

} // namespace tavio::bench

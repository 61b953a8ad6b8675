#include "platform/PixelPool.h"

#include <sys/mman.h>

#include <mutex>
#include <vector>

namespace tavio {

PixelBuffer::PixelBuffer(std::size_t byteCount)
    : _byteCount(byteCount)
    , _pages(mmap(nullptr, byteCount, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
{
}

PixelBuffer::~PixelBuffer()
{
    if (isValid())
        munmap(_pages, _byteCount);
}

bool PixelBuffer::isValid() const
{
    return _pages != MAP_FAILED;
}

/// The unused buffers of the size that was last asked for.
class PixelPool::Spares {
public:
    std::unique_ptr<PixelBuffer> take(std::size_t byteCount)
    {
        const std::scoped_lock lock(_mutex);
        if (byteCount != _byteCount) {
            _byteCount = byteCount;
            _buffers.clear();
        }
        if (_buffers.empty())
            return std::make_unique<PixelBuffer>(byteCount);
        auto buffer = std::move(_buffers.back());
        _buffers.pop_back();
        return buffer;
    }

    void putBack(std::unique_ptr<PixelBuffer> buffer)
    {
        const std::scoped_lock lock(_mutex);
        if (buffer->byteCount() == _byteCount && _buffers.size() < MAX_COUNT)
            _buffers.push_back(std::move(buffer));
    }

private:
    /// Besides the picture shown, one is on its way to the screen and one is being decoded.
    static constexpr std::size_t MAX_COUNT = 2;

    std::mutex _mutex;
    std::size_t _byteCount = 0;
    std::vector<std::unique_ptr<PixelBuffer>> _buffers;
};

/// A buffer while an image has it.
struct PixelPool::Loan {
    std::unique_ptr<PixelBuffer> buffer;
    std::weak_ptr<Spares> lender;

    static void end(void* address)
    {
        const std::unique_ptr<Loan> loan(static_cast<Loan*>(address));
        if (const auto spares = loan->lender.lock())
            spares->putBack(std::move(loan->buffer));
    }
};

PixelPool::PixelPool()
    : _spares(std::make_shared<Spares>())
{
}

QImage PixelPool::take(QSize size)
{
    // Filters that work on several pixels at once want each line to start on a boundary of their registers.
    constexpr qsizetype LINE_ALIGNMENT = 64;
    const qsizetype bytesPerLine =
        (qsizetype{sizeof(QRgb)} * size.width() + LINE_ALIGNMENT - 1) / LINE_ALIGNMENT * LINE_ALIGNMENT;
    auto buffer = _spares->take(static_cast<std::size_t>(bytesPerLine * size.height()));
    if (!buffer->isValid())
        return {};
    uchar* pixels = buffer->data();
    return QImage(pixels, size.width(), size.height(), bytesPerLine, QImage::Format_RGB32, &Loan::end,
                  new Loan{std::move(buffer), _spares});
}

} // namespace tavio

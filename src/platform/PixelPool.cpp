#include "platform/PixelPool.h"

#include <sys/mman.h>

#include <mutex>
#include <vector>

namespace tavio {

/// Pages straight from the system: the heap would keep them after they are freed, once for each thread.
class PixelPool::Buffer {
public:
    explicit Buffer(std::size_t byteCount)
        : _byteCount(byteCount)
        , _pages(mmap(nullptr, byteCount, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
    {
    }

    ~Buffer()
    {
        if (isValid())
            munmap(_pages, _byteCount);
    }

    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    bool isValid() const { return _pages != MAP_FAILED; }
    std::size_t byteCount() const { return _byteCount; }
    uchar* data() const { return static_cast<uchar*>(_pages); }

private:
    std::size_t _byteCount;
    void* _pages;
};

/// The unused buffers of the size that was last asked for.
class PixelPool::Spares {
public:
    std::unique_ptr<Buffer> take(std::size_t byteCount)
    {
        const std::scoped_lock lock(_mutex);
        if (byteCount != _byteCount) {
            _byteCount = byteCount;
            _buffers.clear();
        }
        if (_buffers.empty())
            return std::make_unique<Buffer>(byteCount);
        auto buffer = std::move(_buffers.back());
        _buffers.pop_back();
        return buffer;
    }

    void putBack(std::unique_ptr<Buffer> buffer)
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
    std::vector<std::unique_ptr<Buffer>> _buffers;
};

/// A buffer while an image has it.
struct PixelPool::Loan {
    std::unique_ptr<Buffer> buffer;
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
    auto buffer = _spares->take(sizeof(QRgb) * size.width() * size.height());
    if (!buffer->isValid())
        return {};
    uchar* pixels = buffer->data();
    return QImage(pixels, size.width(), size.height(), QImage::Format_RGB32, &Loan::end,
                  new Loan{std::move(buffer), _spares});
}

} // namespace tavio

#pragma once

#include <QImage>
#include <QSize>

#include <memory>

namespace tavio {

/// Pages straight from the system: the heap would keep them after they are freed, once for each thread.
class PixelBuffer {
public:
    explicit PixelBuffer(std::size_t byteCount);
    ~PixelBuffer();
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    /// False when memory has run out.
    bool isValid() const;

    std::size_t byteCount() const { return _byteCount; }
    uchar* data() const { return static_cast<uchar*>(_pages); }

private:
    std::size_t _byteCount;
    void* _pages;
};

/// Makes images whose pixel buffers are used again, since touching a new buffer's pages costs more than
/// decoding a picture into it. For any thread. The images may outlive the pool.
class PixelPool {
public:
    PixelPool();

    /// An image in Format_RGB32 with undefined pixels, or a null one when memory has run out. The buffers
    /// kept for another size go back to the system.
    QImage take(QSize size);

private:
    class Spares;
    struct Loan;

    std::shared_ptr<Spares> _spares;
};

} // namespace tavio

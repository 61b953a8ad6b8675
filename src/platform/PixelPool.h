#pragma once

#include <QImage>
#include <QSize>

#include <memory>

namespace tavio {

/// Makes images whose pixel buffers are used again, since touching a new buffer's pages costs more than
/// decoding a picture into it. For any thread. The images may outlive the pool.
class PixelPool {
public:
    PixelPool();

    /// An image in Format_RGB32 with undefined pixels, or a null one when memory has run out. The buffers
    /// kept for another size go back to the system.
    QImage take(QSize size);

private:
    class Buffer;
    class Spares;
    struct Loan;

    std::shared_ptr<Spares> _spares;
};

} // namespace tavio

#pragma once

#include "platform/PictureDecoder.h"

#include <memory>

namespace tavio {

class PngWorker;

/// Decodes on a few worker threads, which start with the first frame. The decoder and its queues are used
/// on the event thread only. Pictures and queues may outlive it; such a queue delivers nothing.
class ThreadedDecoder final : public PictureDecoder {
public:
    ThreadedDecoder();
    ~ThreadedDecoder() override;

    std::unique_ptr<DecodeQueue> createQueue(Completion onDecoded) override;
    QImage decodeWhole(const QByteArray& bytes) override;
    void decodeWholeAsPng(QByteArray bytes, Watch owner, PngCompletion onEncoded) override;

private:
    struct Lane;
    class Queue;
    class Workers;

    std::shared_ptr<Workers> _workers;

    /// Whole pictures have a thread of their own, which leaves the workers to the displays.
    std::unique_ptr<PngWorker> _pngWorker;
};

} // namespace tavio

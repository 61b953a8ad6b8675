#pragma once

#include "platform/PictureDecoder.h"

#include <memory>

namespace tavio {

/// Decodes on a few worker threads, which start with the first frame. The decoder and its queues are used
/// on the event thread only. Pictures and queues may outlive it; such a queue delivers nothing.
class ThreadedDecoder final : public PictureDecoder {
public:
    ThreadedDecoder();

    std::unique_ptr<DecodeQueue> createQueue(Completion onDecoded) override;
    QImage decodeWhole(const QByteArray& bytes) override;

private:
    struct Lane;
    class Queue;
    class Workers;

    std::shared_ptr<Workers> _workers;
};

} // namespace tavio

#pragma once

#include "platform/PictureDecoder.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tavio {

/// Decodes pictures whole and encodes them as PNG files, one after another, on a thread of its own that
/// starts with the first. It is used on the event thread only, and its destruction waits for the picture
/// under way.
class PngWorker final : public QObject {
public:
    PngWorker() = default;
    PngWorker(const PngWorker&) = delete;
    PngWorker& operator=(const PngWorker&) = delete;
    ~PngWorker() override;

    void submit(QByteArray bytes, Watch owner, PictureDecoder::PngCompletion onEncoded);

private:
    /// Its completion crosses to the thread and back, but is called and destroyed on the event thread only.
    struct Job {
        QByteArray bytes;
        Watch owner;
        PictureDecoder::PngCompletion onEncoded;
        std::optional<EncodedPicture> picture;
    };

    void work();
    void encode(Job& job) const;
    bool goesOn(const Job& job) const;
    void customEvent(QEvent* event) override;

    std::mutex _mutex;
    std::condition_variable _wakeUp;
    std::deque<Job> _due;
    std::deque<Job> _done;
    std::atomic_bool _isStopping = false;
    std::thread _thread;
};

} // namespace tavio

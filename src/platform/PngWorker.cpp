/*
 * Carries each job from the event thread to a worker thread and back through two queues that share
 * one mutex. Submitting fills the first, the worker moves each job on to the second, and a posted
 * event has the event thread empty that one and call the completions.
 */
#include "platform/PngWorker.h"

#include "platform/PNGEncoder.h"
#include "platform/PictureFormats.h"
#include "platform/PixelPool.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

namespace tavio {

PngWorker::~PngWorker()
{
    {
        const std::scoped_lock lock(_mutex);
        // Set under the lock, or the worker could test its condition, miss the wake-up and wait
        // for good.
        _isStopping = true;
    }
    _wakeUp.notify_all();
    if (_thread.joinable())
        _thread.join();
}

void PngWorker::submit(QByteArray bytes, Watch owner, PictureDecoder::PngCompletion onEncoded)
{
    {
        const std::scoped_lock lock(_mutex);
        _due.push_back({std::move(bytes), std::move(owner), std::move(onEncoded), std::nullopt});
    }
    if (!_thread.joinable())
        _thread = std::thread(&PngWorker::work, this);
    _wakeUp.notify_one();
}

/// A job goes back to the event thread even when its owner is gone, so that its completion ends there.
void PngWorker::work()
{
    std::unique_lock lock(_mutex);
    while (true) {
        _wakeUp.wait(lock, [this] { return _isStopping || !_due.empty(); });
        if (_isStopping)
            return;
        Job job = std::move(_due.front());
        _due.pop_front();

        lock.unlock();
        if (goesOn(job))
            encode(job);
        lock.lock();

        // One event serves all jobs that gather until customEvent empties the queue, so a second
        // finished job posts none.
        if (_done.empty())
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        _done.push_back(std::move(job));
    }
}

void PngWorker::encode(Job& job) const
{
    PixelPool pool;
    // The job gives up its bytes here, so it does not hold them during the encoding.
    auto picture = decodePicture(std::exchange(job.bytes, {}), std::nullopt, pool);
    if (!picture)
        return;
    QByteArray png = PNGEncoder::encode(picture->pixels, [&] { return goesOn(job); });
    if (!png.isEmpty())
        job.picture = EncodedPicture{std::move(picture->pixels), std::move(png)};
}

bool PngWorker::goesOn(const Job& job) const
{
    return !_isStopping && job.owner.isAlive();
}

void PngWorker::customEvent(QEvent* /*event*/)
{
    std::unique_lock lock(_mutex);
    // Completions run after the unlock, so they may submit again.
    auto done = std::exchange(_done, {});
    lock.unlock();

    for (Job& job : done) {
        if (job.owner.isAlive())
            job.onEncoded(std::move(job.picture));
    }
}

} // namespace tavio

#include "platform/ThreadedDecoder.h"

#include "platform/PictureFormats.h"
#include "platform/PixelPool.h"
#include "platform/PngWorker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace tavio {

/// The frames of one queue from one `cancel` to the next. A worker may hold it for longer than the queue
/// does.
struct ThreadedDecoder::Lane {
    struct Frame {
        QByteArray bytes;
        QSize box;
    };

    PixelPool pool;

    /// For the event thread only. Expired once the lane is abandoned.
    std::weak_ptr<const Completion> onDecoded;

    // Guarded by the workers' mutex.
    std::optional<Frame> waiting;
    bool isScheduled = false;
    bool isCounted = false;
};

class ThreadedDecoder::Workers final : public QObject {
public:
    ~Workers() override
    {
        {
            const std::scoped_lock lock(_mutex);
            _isStopping = true;
        }
        _wakeUp.notify_all();
        for (std::thread& thread : _threads)
            thread.join();
    }

    void submit(const std::shared_ptr<Lane>& lane, Lane::Frame frame)
    {
        if (_threads.empty())
            start();
        {
            const std::scoped_lock lock(_mutex);
            _laneCount += std::exchange(lane->isCounted, true) ? 0 : 1;
            lane->waiting = std::move(frame);
            if (std::exchange(lane->isScheduled, true))
                return;
            _due.push_back(lane);
        }
        _wakeUp.notify_one();
    }

    void abandon(Lane& lane)
    {
        lane.onDecoded.reset();
        const std::scoped_lock lock(_mutex);
        lane.waiting.reset();
        _laneCount -= std::exchange(lane.isCounted, false) ? 1 : 0;
        _scratches.resize(std::min(_scratches.size(), _laneCount));
    }

private:
    static constexpr int MAX_THREADS = 4;

    void start()
    {
        const int count = std::clamp(QThread::idealThreadCount(), 1, MAX_THREADS);
        for (int index = 0; index < count; ++index)
            _threads.emplace_back(&Workers::work, this);
    }

    void work()
    {
        std::unique_lock lock(_mutex);
        while (true) {
            _wakeUp.wait(lock, [this] { return _isStopping || !_due.empty(); });
            if (_isStopping)
                return;
            const std::shared_ptr<Lane> lane = std::move(_due.front());
            _due.pop_front();

            if (const auto frame = std::exchange(lane->waiting, std::nullopt)) {
                auto scratch = takeScratch();
                lock.unlock();
                auto picture = decodeToFit(frame->bytes, frame->box, lane->pool, *scratch);
                lock.lock();
                if (_scratches.size() < _laneCount)
                    _scratches.push_back(std::move(scratch));
                finish(lane, std::move(picture));
            }

            // To the back of the line, so that no display starves another.
            lane->isScheduled = lane->waiting.has_value();
            if (lane->isScheduled)
                _due.push_back(lane);
        }
    }

    std::unique_ptr<DecodeScratch> takeScratch()
    {
        if (_scratches.empty())
            return std::make_unique<DecodeScratch>();
        auto scratch = std::move(_scratches.back());
        _scratches.pop_back();
        return scratch;
    }

    /// An outcome replaces its lane's last one if that is still here: a busy event thread piles nothing up.
    void finish(const std::shared_ptr<Lane>& lane, std::optional<DecodedPicture> picture)
    {
        if (_finished.empty())
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        _finished.insert_or_assign(lane, std::move(picture));
    }

    void customEvent(QEvent*) override
    {
        std::unique_lock lock(_mutex);
        auto finished = std::exchange(_finished, {});
        lock.unlock();

        for (auto& [lane, picture] : finished) {
            if (const auto onDecoded = lane->onDecoded.lock())
                (*onDecoded)(std::move(picture));
        }
    }

    std::mutex _mutex;
    std::condition_variable _wakeUp;
    std::deque<std::shared_ptr<Lane>> _due;
    std::map<std::shared_ptr<Lane>, std::optional<DecodedPicture>> _finished;
    bool _isStopping = false;

    /// Shared by the lanes, which rarely all decode at once. There are never more than lanes, so the
    /// displays at rest keep none.
    std::vector<std::unique_ptr<DecodeScratch>> _scratches;
    std::size_t _laneCount = 0;

    std::vector<std::thread> _threads;
};

class ThreadedDecoder::Queue final : public DecodeQueue {
public:
    Queue(std::weak_ptr<Workers> workers, Completion onDecoded)
        : _workers(std::move(workers))
        , _onDecoded(std::make_shared<const Completion>(std::move(onDecoded)))
    {
    }

    ~Queue() override { cancel(); }

    void decode(QByteArray bytes, QSize box) override
    {
        if (!_lane) {
            _lane = std::make_shared<Lane>();
            _lane->onDecoded = _onDecoded;
        }
        if (const auto workers = _workers.lock())
            workers->submit(_lane, {std::move(bytes), box});
    }

    /// The lane's buffers go with it, so a display at rest keeps none.
    void cancel() override
    {
        const auto lane = std::exchange(_lane, nullptr);
        const auto workers = _workers.lock();
        if (lane && workers)
            workers->abandon(*lane);
    }

private:
    std::weak_ptr<Workers> _workers;

    /// Shared with a delivery under way, since the completion may destroy the queue.
    std::shared_ptr<const Completion> _onDecoded;

    std::shared_ptr<Lane> _lane;
};

ThreadedDecoder::ThreadedDecoder()
    : _workers(std::make_shared<Workers>())
    , _pngWorker(std::make_unique<PngWorker>())
{
    allowQtLargePictures();
}

ThreadedDecoder::~ThreadedDecoder() = default;

std::unique_ptr<DecodeQueue> ThreadedDecoder::createQueue(Completion onDecoded)
{
    return std::make_unique<Queue>(_workers, std::move(onDecoded));
}

QImage ThreadedDecoder::decodeWhole(const QByteArray& bytes)
{
    PixelPool pool;
    const auto picture = decodePicture(bytes, std::nullopt, pool);
    return picture ? picture->pixels : QImage();
}

void ThreadedDecoder::decodeWholeAsPng(QByteArray bytes, Watch owner, PngCompletion onEncoded)
{
    _pngWorker->submit(std::move(bytes), std::move(owner), std::move(onEncoded));
}

} // namespace tavio

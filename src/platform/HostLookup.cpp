/*
 * Answers host name look-ups from the event loop while the blocking calls run on detached threads.
 * A request enters a queue, a thread resolves it, and the result goes to a second list, whose
 * first entry posts one event. Handling that event empties the list and runs the completions. A
 * mutex guards both lists and the pointer to the receiver, while the kept answers stay on the
 * event thread and need none.
 */
#include "platform/HostLookup.h"

#include <QCoreApplication>
#include <QEvent>

#include <netdb.h>
#include <sys/socket.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tavio {

namespace {

/// As the system's resolver orders them, each address once.
QList<QHostAddress> addressesOf(const QString& host)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // With one socket type named, the resolver does not repeat an address for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    QList<QHostAddress> addresses;
    if (getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0)
        return addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        const QHostAddress address(entry->ai_addr);
        if (!address.isNull() && !addresses.contains(address))
            addresses.append(address);
    }
    freeaddrinfo(found);
    return addresses;
}

} // namespace

struct HostLookup::Job {
    QString host;
    Watch owner;
    Completion completion;
    QList<QHostAddress> addresses;
    bool isFresh = false;
};

/// Shared with the threads, which may outlive the lookup.
class HostLookup::Workers : public std::enable_shared_from_this<Workers> {
public:
    explicit Workers(HostLookup& receiver)
        : _receiver(&receiver)
    {
    }

    void submit(Job job)
    {
        const std::scoped_lock lock(_mutex);
        // A kept answer takes the same way back as a fresh one, so the completion never runs
        // inside `resolve`.
        if (!job.isFresh) {
            deliver(std::move(job));
            return;
        }
        _due.push_back(std::move(job));
        if (_idleCount == 0 && _threadCount < MAX_THREADS) {
            ++_threadCount;
            // The thread holds a share of this object, which therefore stays valid after the
            // lookup is gone.
            std::thread([self = shared_from_this()] { self->work(); }).detach();
        } else {
            _wakeUp.notify_one();
        }
    }

    std::vector<Job> takeDone()
    {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_done, {});
    }

    // Once this returns, no thread posts to the receiver any more, and jobs still queued or not
    // yet collected go unanswered.
    void stop()
    {
        const std::scoped_lock lock(_mutex);
        _receiver = nullptr;
        _due.clear();
        _wakeUp.notify_all();
    }

private:
    void work()
    {
        std::unique_lock lock(_mutex);
        while (_receiver) {
            ++_idleCount;
            _wakeUp.wait(lock, [this] { return !_receiver || !_due.empty(); });
            --_idleCount;
            if (!_receiver)
                return;
            Job job = std::move(_due.front());
            _due.pop_front();

            // The look-up may block for long, and others must be able to submit and deliver
            // meanwhile.
            lock.unlock();
            job.addresses = addressesOf(job.host);
            lock.lock();
            deliver(std::move(job));
        }
    }

    /// With the mutex held.
    void deliver(Job job)
    {
        if (!_receiver)
            return;
        // Where the list has an entry, an event is already on its way that will collect this one
        // too.
        if (_done.empty())
            QCoreApplication::postEvent(_receiver, new QEvent(QEvent::User));
        _done.push_back(std::move(job));
    }

    std::mutex _mutex;
    std::condition_variable _wakeUp;
    HostLookup* _receiver;
    std::deque<Job> _due;
    std::vector<Job> _done;
    std::size_t _threadCount = 0;
    std::size_t _idleCount = 0;
};

HostLookup::HostLookup()
    : _workers(std::make_shared<Workers>(*this))
{
}

HostLookup::~HostLookup()
{
    _workers->stop();
}

void HostLookup::resolve(const QString& host, Watch owner, Completion completion)
{
    const auto kept = _answers.find(host);
    const bool isKept =
        kept != _answers.end() && std::chrono::steady_clock::now() - kept->second.second < KEPT_FOR;
    _workers->submit({host, std::move(owner), std::move(completion),
                      isKept ? kept->second.first : QList<QHostAddress>(), !isKept});
}

void HostLookup::customEvent(QEvent*)
{
    for (Job& job : _workers->takeDone()) {
        // A failure is not kept, so the next request for that name looks it up again. A reused
        // answer does not renew its own time, so it still expires 60 seconds after it came.
        if (job.isFresh && !job.addresses.isEmpty())
            _answers.insert_or_assign(job.host, std::pair(job.addresses, std::chrono::steady_clock::now()));
        if (job.owner.isAlive())
            job.completion(std::move(job.addresses));
    }
}

} // namespace tavio

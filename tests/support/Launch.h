#pragma once

#include "platform/SingleInstance.h"
#include "support/Testing.h"

#include <QThread>

#include <atomic>
#include <memory>

namespace tavio {

/// Another launch of the app, on a thread. If it gets to run, it ends at once.
class Launch {
public:
    Launch(const QString& store, const QStringList& arguments, const QString& activationToken = {})
        : _thread(QThread::create(
            [=, this] { _outcome = SingleInstance(store).claim(arguments, activationToken); }))
    {
        _thread->start();
    }

    ~Launch() { _thread->wait(); }

    bool isWaiting() const
    {
        return !waitUntil([&] { return _thread->isFinished(); }, std::chrono::seconds(1));
    }

    SingleInstance::Outcome outcome() const
    {
        EXPECT_TRUE(waitUntil([&] { return _thread->isFinished(); }));
        return _outcome;
    }

private:
    std::atomic<SingleInstance::Outcome> _outcome = SingleInstance::Outcome::NO_ANSWER;
    std::unique_ptr<QThread> _thread;
};

} // namespace tavio

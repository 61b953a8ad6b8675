#pragma once

#include "base/Signal.h"

#include <QLocalServer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QDeadlineTimer;
class QLocalSocket;

namespace tavio {

/// Gives a store one writer: the first launch runs, and later ones hand their arguments to it.
///
/// They meet in a folder beside the store that only the user can enter. Whoever holds the lock on that
/// folder runs, and listens on a socket inside it. The lock ends with this object or with the process,
/// however that ends, so keep this object for longer than the store.
class SingleInstance {
public:
    enum class Outcome {
        /// This launch is the running one.
        RUNNING,
        /// The running one has taken the arguments.
        HANDED_OVER,
        /// Another one holds the store, and neither answers nor ends.
        NO_ANSWER,
    };

    explicit SingleInstance(const QString& storePath);
    ~SingleInstance();

    /// Call it once, before the store is touched. It blocks until there is an outcome. A launch that hands
    /// its arguments over hands its activation token with them, since the running one then comes forward.
    [[nodiscard]] Outcome claim(const QStringList& arguments, const QString& activationToken = {},
                                std::chrono::milliseconds patience = std::chrono::seconds(15));

    /// Starts `onLaunch`. The launches since the claim have waited for this.
    void startAccepting();

    /// From now on a launch waits for this one to end, and runs in its place. Not for a listener of
    /// `onLaunch`.
    void stopAccepting();

    /// The arguments of each launch, from the event loop: first this one's own.
    Signal<QStringList> onLaunch;

    /// A later launch has handed its arguments over, with its activation token or an empty one. Just before
    /// its `onLaunch`.
    Signal<QString> onHandOver;

private:
    bool tryLock() const;
    QString socketPath() const;
    bool handOver(const QDeadlineTimer& deadline) const;
    void acceptPending();
    void receive(QLocalSocket& socket);

    int _folder;
    QStringList _arguments;
    QString _activationToken;
    std::unique_ptr<QLocalServer> _server;
};

} // namespace tavio

#pragma once

#include "platform/Resolver.h"

#include <QObject>

#include <chrono>
#include <map>
#include <memory>

namespace tavio {

/// Looks host names up on threads of its own. Qt's own look-ups run on threads of a pool that come and go,
/// each with an event loop that takes a descriptor as it starts, and a process without one to spare aborts
/// there; these threads hold none. A name that was looked up lately is answered from what came then.
class HostLookup final : public QObject, public Resolver {
public:
    /// The look-ups under way at once at the most. One that waits on a slow name server holds no other back
    /// while fewer are under way.
    static constexpr std::size_t MAX_THREADS = 16;

    /// How long an answer is used again.
    static constexpr std::chrono::seconds KEPT_FOR{60};

    HostLookup();

    /// Look-ups under way end by themselves, as late as a name server lets them, and are not waited for.
    ~HostLookup() override;

    void resolve(const QString& host, Watch owner, Completion completion) override;

private:
    struct Job;
    class Workers;

    void customEvent(QEvent* event) override;

    std::shared_ptr<Workers> _workers;

    /// For the event thread only.
    std::map<QString, std::pair<QList<QHostAddress>, std::chrono::steady_clock::time_point>> _answers;
};

} // namespace tavio

#pragma once

#include "bench/Process.h"

#include <QCborMap>

namespace tavio::bench {

/// The demo server in a process of its own, serving ready-made pictures.
class Site {
public:
    static constexpr int FPS_LIMIT = 30;

    enum class Start { AT_SERVER_LIST, CONNECTED };

    explicit Site(int cameras);

    /// Replaces the app's store with a new one that lists this server first, and has the highest frame rate.
    void writeProfile(Start start) const;

    /// Where the video server listens, as "host:port".
    QString address() const;

private:
    Process _server;
    QCborMap _records;
};

} // namespace tavio::bench

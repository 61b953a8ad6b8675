#pragma once

#include "bench/Measuring.h"

#include <QObject>

#include <thread>
#include <vector>

namespace tavio::bench {

/// Posts to the event thread at a steady rate, however far behind that is, and notes how long each event
/// waits: as long as a touch would have.
class DelayProbe {
public:
    DelayProbe();

    const std::vector<Milliseconds>& delays() const { return _delays; }

private:
    void post(const std::stop_token& stop);

    std::vector<Milliseconds> _delays;
    QObject _receiver;
    std::jthread _poster;
};

} // namespace tavio::bench

/*
 * A second thread posts a stopwatch about every 2 ms, started at posting; the event thread reads
 * it and alone appends to _delays.
 */
#include "bench/DelayProbe.h"

namespace tavio::bench {

DelayProbe::DelayProbe()
    : _poster([this](const std::stop_token& stop) { post(stop); })
{
}

void DelayProbe::post(const std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        const auto note = [this, watch = Stopwatch()] { _delays.push_back(watch.elapsed()); };
        QMetaObject::invokeMethod(&_receiver, note, Qt::QueuedConnection);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace tavio::bench

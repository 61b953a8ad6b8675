/*
 * A thread of its own lists /proc/self/fd and is the only writer of _peak. The listing's own
 * descriptor is among the entries, hence the - 1; a failed listing leaves the peak as it was.
 */
#include "bench/DescriptorPeak.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>

namespace tavio::bench {

DescriptorPeak::DescriptorPeak()
    : _sampler([this](const std::stop_token& stop) { sample(stop); })
{
}

void DescriptorPeak::sample(const std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        std::error_code error;
        const std::filesystem::directory_iterator open("/proc/self/fd", error);
        if (!error)
            _peak = std::max<int>(_peak, static_cast<int>(std::distance(open, {})) - 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace tavio::bench

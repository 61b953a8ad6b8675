#pragma once

#include <atomic>
#include <thread>

namespace tavio::bench {

/// Counts this process's open descriptors every millisecond, and keeps the most seen.
class DescriptorPeak {
public:
    DescriptorPeak();

    int peak() const { return _peak; }

private:
    void sample(const std::stop_token& stop);

    std::atomic<int> _peak = 0;
    std::jthread _sampler;
};

} // namespace tavio::bench

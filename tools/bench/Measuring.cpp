/*
 * Reads CPU clocks, takes percentiles and waits for conditions with a time limit.
 */
#include "bench/Measuring.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tavio::bench {

namespace {

constexpr std::chrono::seconds PATIENCE(20);

} // namespace

Milliseconds cpuTime(clockid_t clock)
{
    timespec time{};
    if (clock_gettime(clock, &time) != 0)
        throw std::runtime_error("a process ended while it was being measured");
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// The index is rounded down: half of 8 samples gives index 4, the fifth smallest. Without samples,
// or with a share of 1, at() throws.
Milliseconds percentile(std::vector<Milliseconds> samples, double share)
{
    std::ranges::sort(samples);
    return samples.at(static_cast<std::size_t>(share * static_cast<double>(samples.size())));
}

// The condition is checked first, so the step may never run. The time limit is checked between
// steps and does not interrupt one.
void repeatUntil(const char* awaited, const std::function<bool()>& condition,
                 const std::function<void()>& step)
{
    for (const Stopwatch watch; !condition(); step()) {
        if (watch.elapsed() > PATIENCE)
            throw std::runtime_error(std::string("waited in vain for ") + awaited);
    }
}

} // namespace tavio::bench

#pragma once

#include <QSize>

#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace tavio::bench {

using Milliseconds = std::chrono::duration<double, std::milli>;

inline constexpr QSize WINDOW{1280, 720};

class Stopwatch {
public:
    Milliseconds elapsed() const { return std::chrono::steady_clock::now() - _start; }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

/// Reads the CPU clock of a process or a thread.
Milliseconds cpuTime(clockid_t clock);

/// The sample that this share of the samples does not exceed.
Milliseconds percentile(std::vector<Milliseconds> samples, double share);

inline Milliseconds median(std::vector<Milliseconds> samples)
{
    return percentile(std::move(samples), 0.5);
}

/// Repeats the step until the condition holds. Throws when that takes so long that something must be wrong.
void repeatUntil(const char* awaited, const std::function<bool()>& condition,
                 const std::function<void()>& step);

} // namespace tavio::bench

#pragma once

#include <cstddef>

namespace tavio {

/// What bounds the connections of the process: the descriptors that it may hold at once.
class Descriptors {
public:
    virtual ~Descriptors() = default;

    /// The most that the process may hold.
    virtual std::size_t limit() const = 0;

    /// How many it holds now for anything but the network's connections: files, the display, the bus, the
    /// wake-up pipes of threads.
    virtual std::size_t heldBesidesConnections() const = 0;
};

} // namespace tavio

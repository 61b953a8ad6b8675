#pragma once

#include <cstdint>
#include <vector>

namespace tavio {

/// Each value is the number of its bit in a server's capability reply.
enum class CameraCapabilityFlag {
    PAN,
    TILT,
    PANTILT,
    RESET,
    ZOOM,
    FOCUS,
    FOCUSAUTO,
    IRIS,
    IRISAUTO,
    ACTIVATEPRESET,
};

class CameraCapabilities {
public:
    explicit CameraCapabilities(std::int32_t flag = 0);

    std::int32_t get_flag() const { return _flag; }
    void set_flag(std::int32_t flag) { _flag = flag; }

    /// Whether it has all of them.
    bool has(const std::vector<CameraCapabilityFlag>& flags) const;

    std::vector<CameraCapabilityFlag> getCapabilites() const;

private:
    std::int32_t _flag;
};

} // namespace tavio

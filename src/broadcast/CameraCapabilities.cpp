/*
 * Treats a capability number as a set of bits, one for each flag.
 */
#include "broadcast/CameraCapabilities.h"

#include <algorithm>

namespace tavio {

CameraCapabilities::CameraCapabilities(std::int32_t flag)
    : _flag(flag)
{
}

bool CameraCapabilities::has(const std::vector<CameraCapabilityFlag>& flags) const
{
    // An empty list gives true. PANTILT is 2, so it tests 1 << 2 = 4.
    return std::ranges::all_of(flags,
                               [this](auto flag) { return (_flag & (1 << static_cast<int>(flag))) != 0; });
}

std::vector<CameraCapabilityFlag> CameraCapabilities::getCapabilites() const
{
    std::vector<CameraCapabilityFlag> flags;
    // ACTIVATEPRESET must stay the last flag, or later ones go unlisted.
    for (int bit = 0; bit <= static_cast<int>(CameraCapabilityFlag::ACTIVATEPRESET); ++bit) {
        if (const auto flag = static_cast<CameraCapabilityFlag>(bit); has({flag}))
            flags.push_back(flag);
    }
    return flags;
}

} // namespace tavio

/*
 * Converts qualities to their texts and back by position in `MAP`, so reordering the enumeration
 * or the map alone breaks both directions.
 */
#include "stream/CameraStreamQuality.h"

#include <algorithm>

namespace tavio::CameraStreamQualityMap {

QString string(CameraStreamQuality quality)
{
    return MAP.at(static_cast<std::size_t>(quality));
}

std::optional<CameraStreamQuality> create(const QString& text)
{
    const auto found = std::find(MAP.begin(), MAP.end(), text);
    if (found == MAP.end())
        return std::nullopt;
    return static_cast<CameraStreamQuality>(found - MAP.begin());
}

} // namespace tavio::CameraStreamQualityMap

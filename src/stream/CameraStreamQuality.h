#pragma once

#include <QString>

#include <array>
#include <optional>

namespace tavio {

enum class CameraStreamQuality { FULL_HD, ORIGINAL, CIF4, CIF, CIFQ, AUTO };

/// The texts by which servers and users know the qualities.
namespace CameraStreamQualityMap {

/// In the order of the enumeration.
inline constexpr std::array MAP{"FullHD", "Original", "4CIF", "CIF", "QCIF", "Auto"};

QString string(CameraStreamQuality quality);

/// None for a text that is not in the map.
std::optional<CameraStreamQuality> create(const QString& text);

} // namespace CameraStreamQualityMap

} // namespace tavio

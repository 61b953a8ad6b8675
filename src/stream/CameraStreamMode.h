#pragma once

namespace tavio {

enum class CameraStreamMode { LIVE, ARCHIVE };

} // namespace tavio

#pragma once

namespace tavio {

/// The ways of casting the picture to a receiver.
enum class ChromecastMode { STATIC, DYNAMIC, STOP };

} // namespace tavio

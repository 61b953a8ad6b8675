#pragma once

namespace tavio {

/// A surface that is at least as wide as it is high is LANDSCAPE.
enum class Orientation { PORTRAIT, LANDSCAPE };

} // namespace tavio

#pragma once

#include <cstddef>

namespace tavio {

/// The least open-file limit at which the app runs. Measured under X11 with a session bus: the window with
/// its fonts, the bus and the threads that start with the display held 18 descriptors;
/// `DescriptorBudget::SPARE` and one connection need 3 more. Below it Qt aborts as it opens the window, or
/// waits for ever for its display.
constexpr std::size_t LEAST_FILE_LIMIT = 21;

/// Raises the soft limit on open files to the hard one, where it can, and gives the limit in force.
std::size_t raiseFileLimit();

} // namespace tavio

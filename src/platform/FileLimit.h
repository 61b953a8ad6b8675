#pragma once

#include <cstddef>

namespace tavio {

/// The least open-file limit at which the app keeps its promises. Measured under X11 with a session bus: the
/// window with its fonts, the bus and the threads that start with the display held 18 descriptors, and a
/// Dropbox upload 2 more while it lasts (its thread and its connection), and 3 with a host name to look up.
/// One connection for the cameras on screen, one login and one logout may always be open beside them, and
/// `DescriptorBudget::SPARE` stays free. Qt aborts as it opens the window, or waits for ever for its
/// display, from 15 down.
constexpr std::size_t LEAST_FILE_LIMIT = 26;

/// Raises the soft limit on open files to the hard one, where it can, and gives the limit in force.
std::size_t raiseFileLimit();

} // namespace tavio

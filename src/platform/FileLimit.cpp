/*
 * Lifts the process's soft descriptor limit to the hard one when it is lower, and falls back to
 * the old soft limit when that fails.
 */
#include "platform/FileLimit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <limits>

namespace tavio {

std::size_t raiseFileLimit()
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return static_cast<std::size_t>(sysconf(_SC_OPEN_MAX));
    if (files.rlim_cur < files.rlim_max) {
        rlimit raised{files.rlim_max, files.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            files = raised;
    }
    // Unlimited becomes the largest int.
    return files.rlim_cur == RLIM_INFINITY ? std::numeric_limits<int>::max() : files.rlim_cur;
}

} // namespace tavio

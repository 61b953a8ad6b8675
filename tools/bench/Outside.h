#pragma once

namespace tavio::bench {

class Site;

// Figures of the `tavio` program itself, as the kernel and the X server's screen show them.

void measureStart(const Site& site);
void measureRest(const Site& site);

/// The grid, and then one camera full screen.
void measureStreaming(const Site& site);

/// The descriptors of a central server's list whose every server answers.
void measureAnsweringServerList();

} // namespace tavio::bench

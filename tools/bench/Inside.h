#pragma once

namespace tavio::bench {

class Site;

// Figures that only show from within, taken on the app's code in this process.

/// Repaints at rest, and the event thread's delay under the grid and while snapshots of it are made.
void measureEventThread(const Site& site);

/// Ten times the cameras must not take much more than ten times as long.
void measureLargeTree();

/// The event thread's delay while a central server's long list of servers is dialled.
void measureLongServerList(const Site& site);

} // namespace tavio::bench

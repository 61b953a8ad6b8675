#pragma once

#include "base/Signal.h"

#include <vector>

namespace tavio {

/// Which spans of an archive have been asked about, and which hold recordings.
///
/// Intervals come as flat, sorted lists (start, end, start, end, ...) and cover both of their ends.
class ArchiveTimeline {
public:
    void mergeQuery(double from, double to);

    /// The intervals replace what was known from their first start to their last end.
    void mergeTimeline(const std::vector<double>& intervals);
    void merge(double from, double to, const std::vector<double>& intervals);

    bool hasData(double time) const { return hasDataBetween(time, time); }

    /// Whether the whole span lies within one interval that was asked about.
    bool hasDataBetween(double from, double to) const;
    bool hasArchive(double time) const;

    std::vector<double> query;
    std::vector<double> timeline;

    /// Recordings were merged in.
    Signal<ArchiveTimeline*> onChange;
};

} // namespace tavio

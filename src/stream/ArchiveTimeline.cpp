/*
 * Keeps two flat, sorted lists of start and end pairs: the spans already queried, and the
 * intervals in which an archive exists. Merging splices new pairs into a list, and the lookups
 * then ask whether one stored interval covers a span or a moment.
 */
#include "stream/ArchiveTimeline.h"

#include <algorithm>
#include <utility>

namespace tavio {

namespace {

/// Puts `added` in place of the stored intervals that its span touches. Those that reach out of the span
/// lengthen its first and last interval.
void splice(std::vector<double>& stored, std::vector<double> added)
{
    // Stored {0, 10, 20, 30, 40, 50} with {5, 25} added: `first` stays at 0, `last` stops at 40,
    // the ends widen to 0 and 30, and the result is {0, 30, 40, 50}.
    auto first = stored.begin();
    while (stored.end() - first >= 2 && first[1] < added.front())
        first += 2;
    auto last = first;
    while (stored.end() - last >= 2 && last[0] <= added.back())
        last += 2;

    if (first != last) {
        added.front() = std::min(added.front(), first[0]);
        added.back() = std::max(added.back(), last[-1]);
    }
    stored.insert(stored.erase(first, last), added.begin(), added.end());
}

bool covers(const std::vector<double>& intervals, double from, double to)
{
    for (std::size_t i = 0; i + 1 < intervals.size() && intervals[i] <= to; i += 2) {
        // One interval has to hold the whole span: {0, 10, 12, 20} does not cover 8 to 15.
        if (intervals[i] <= from && intervals[i + 1] >= to)
            return true;
    }
    return false;
}

} // namespace

void ArchiveTimeline::mergeQuery(double from, double to)
{
    splice(query, {from, to});
}

void ArchiveTimeline::mergeTimeline(const std::vector<double>& intervals)
{
    // A last start without an end is dropped, so {1, 2, 3} becomes {1, 2}.
    std::vector<double> pairs(intervals.begin(), intervals.end() - std::ssize(intervals) % 2);
    if (pairs.empty())
        return;
    splice(timeline, std::move(pairs));
    onChange.dispatch(this);
}

void ArchiveTimeline::merge(double from, double to, const std::vector<double>& intervals)
{
    // The query goes first, so listeners of onChange already find the span in it. Without
    // intervals, the span is still recorded but onChange stays silent.
    mergeQuery(from, to);
    mergeTimeline(intervals);
}

bool ArchiveTimeline::hasDataBetween(double from, double to) const
{
    return covers(query, from, to);
}

bool ArchiveTimeline::hasArchive(double time) const
{
    return covers(timeline, time, time);
}

} // namespace tavio

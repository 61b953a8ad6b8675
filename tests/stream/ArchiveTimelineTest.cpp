/*
 * Checks how a timeline keeps two flat lists of interval ends, start and end in turn: the spans
 * that were asked about and the recordings found in them. New spans unite with old ones, and new
 * recordings replace old ones within their reach.
 */
#include "stream/ArchiveTimeline.h"

#include "support/Testing.h"

namespace tavio {
namespace {

using Intervals = std::vector<double>;

TEST(ArchiveTimeline, UnitesTheSpansAskedAbout)
{
    // Intervals that touch unite as well: from 20 to 40 closes the gap between 10 to 20 and 40 to
    // 50. A span inside a known one changes nothing.
    const std::vector<std::pair<Intervals, Intervals>> cases{
        {{0, 5}, {0, 5, 10, 20, 40, 50}},
        {{25, 35}, {10, 20, 25, 35, 40, 50}},
        {{60, 70}, {10, 20, 40, 50, 60, 70}},
        {{15, 30}, {10, 30, 40, 50}},
        {{12, 18}, {10, 20, 40, 50}},
        {{5, 60}, {5, 60}},
        {{20, 40}, {10, 50}},
    };
    for (const auto& [span, expected] : cases) {
        ArchiveTimeline archive;
        archive.query = {10, 20, 40, 50};
        archive.mergeQuery(span[0], span[1]);
        EXPECT_EQ(archive.query, expected);
    }
}

TEST(ArchiveTimeline, NewRecordingsReplaceWhatWasKnownOfTheirSpan)
{
    // Each row holds what was stored, what is added and the result. In the first, the old
    // recording survives outside 20 to 60 and joins the new ones there, which gives 0 to 30 and 50
    // to 100. A last start without an end is dropped.
    const std::vector<std::array<Intervals, 3>> cases{
        {{{0, 100}, {20, 30, 50, 60}, {0, 30, 50, 100}}},
        {{{0, 10, 20, 30, 40, 50}, {5, 45}, {0, 50}}},
        {{{3, 12, 26, 48}, {0, 77, 97, 98}, {0, 77, 97, 98}}},
        {{{20, 30}, {0, 5, 40, 50}, {0, 5, 40, 50}}},
        {{{}, {1, 2, 3}, {1, 2}}},
        {{{1, 2}, {}, {1, 2}}},
    };
    for (const auto& [stored, added, expected] : cases) {
        ArchiveTimeline archive;
        const Lifetime listening;
        bool hasChanged = false;
        archive.onChange.add(listening, [&] { hasChanged = true; });
        archive.timeline = stored;
        archive.mergeTimeline(added);
        EXPECT_EQ(archive.timeline, expected);
        EXPECT_EQ(hasChanged, !added.empty());
    }
}

TEST(ArchiveTimeline, AnIntervalCoversBothOfItsEnds)
{
    ArchiveTimeline archive;
    EXPECT_FALSE(archive.hasData(0));
    archive.merge(10, 20, {12, 14});
    archive.mergeQuery(40, 50);

    EXPECT_TRUE(archive.hasData(10) && archive.hasData(50) && archive.hasDataBetween(40, 50));
    // Both ends of 15 to 45 were asked about, but the gap from 20 to 40 was not, and that is
    // enough to refuse.
    EXPECT_FALSE(archive.hasData(30) || archive.hasDataBetween(15, 45));
    EXPECT_TRUE(archive.hasArchive(12) && archive.hasArchive(14));
    EXPECT_FALSE(archive.hasArchive(11) || archive.hasArchive(15));
}

} // namespace
} // namespace tavio

/*
 * Checks how a ViewLayout binds cameras to slots, searches them and steps between them. Layouts
 * are written and read as strings with one character for each slot, so a case shows its slots
 * before and after. The last test uses the single-camera methods as the model for the ones that
 * take a whole list.
 */
#include "broadcast/ViewLayout.h"

#include "broadcast/Session.h"
#include "support/Testing.h"
#include "support/VideoServerScript.h"

#include <climits>
#include <random>

namespace tavio {
namespace {

/// The slots' device ids, with a dot for each hole.
QString slotsOf(const ViewLayout& layout)
{
    QString text;
    for (const auto& slot : layout.bindings)
        text += slot ? slot->deviceId : ".";
    return text;
}

/// A layout written as `slotsOf` writes it, with titles that are the same as the ids.
ViewLayout layoutOf(const QString& text)
{
    ViewLayout layout(2, 2);
    for (const QChar id : text)
        layout.bindings.push_back(id == u'.' ? std::nullopt : std::optional(ViewBinding{id, id, "VMS"}));
    return layout;
}

// twin has the title "a" but the id "X". Binding empties the slots titled "a", then fills the slot
// after the last one still in use. In "b..a." slot 3 is emptied, b in slot 0 is then the last, and
// X goes to slot 1. In "ab" the hole at 0 stays, and the layout grows.
TEST(ViewLayout, BindingEmptiesEverySlotWithTheSameTitle)
{
    const auto twin = makeCamera("a", "X");
    const std::vector<std::pair<QString, QString>> appended{
        {"", "X"}, {"a", "X"}, {"ab", ".bX"}, {"b..a.", "bX..."}, {"aba", ".bX"}};
    for (const auto& [before, after] : appended) {
        ViewLayout layout = layoutOf(before);
        // has() goes by the id, so a camera with the same title is not found.
        EXPECT_FALSE(layout.has(*twin));
        layout.bind(*twin);
        EXPECT_EQ(slotsOf(layout), after);
    }

    // bindTo(0) replaces b and empties slot 2, where the title "a" was. bindTo(5) then extends the
    // three slots to six, with holes between.
    ViewLayout layout = layoutOf("bca");
    layout.bindTo(0, *twin);
    layout.bindTo(5, *makeCamera("d"));
    EXPECT_EQ(slotsOf(layout), "Xc...d");
    EXPECT_EQ(layout.bindings[0], ViewBinding("a", "X", "VMS"));
}

TEST(ViewLayout, SearchesItsSlots)
{
    const ViewLayout layout = layoutOf(".a.ba.");
    EXPECT_EQ(layout.getIndex(*makeCamera("Renamed", "a")), 1);
    EXPECT_EQ(layout.getIndex(*makeCamera("c")), -1);
    EXPECT_EQ(layout.getLastIndex(), 4);
    EXPECT_FALSE(layout.isPacked());
    EXPECT_TRUE(layoutOf("ab.").isPacked());
    EXPECT_TRUE(layoutOf("").isPacked());
    EXPECT_EQ(layoutOf("..").getLastIndex(), 0);

    // Each row is an index, its previous and its next filled slot, or -1 for none. Any index is
    // accepted, and at the two extremes a careless step of one would overflow.
    const std::vector<std::array<int, 3>> neighbours{
        {INT_MIN, -1, 1}, {1, -1, 3}, {3, 1, 4}, {4, 3, -1}, {INT_MAX, 4, -1}};
    for (const auto& [index, previous, next] : neighbours) {
        EXPECT_EQ(layout.getPrevIndex(index), previous);
        EXPECT_EQ(layout.getNextIndex(index), next);
    }
}

TEST(ViewLayout, SkipsTheSlotsThatASessionDoesNotKnow)
{
    ManualClock clock;
    ScriptedNetwork network(clock);
    RequestPool requests(network.transport());
    Session session(requests, nullptr);
    const auto vms = std::make_shared<VMSServer>("VMS", nullptr);
    vms->cameras = {makeCamera("a"), makeCamera("b")};
    session.get_devices().add(vms);

    // The session knows a and b, so x, the hole and y are passed over: from 0 the next is 3, and
    // after 3 there is none.
    const ViewLayout layout = layoutOf("ax.by");
    EXPECT_EQ(layout.getNextIndexFromSession(-1, session), 0);
    EXPECT_EQ(layout.getNextIndexFromSession(0, session), 3);
    EXPECT_EQ(layout.getNextIndexFromSession(3, session), -1);
    EXPECT_EQ(layout.getPrevIndexFromSession(3, session), 0);
    EXPECT_EQ(layout.getPrevIndexFromSession(0, session), -1);
}

TEST(ViewLayout, BindsAListExactlyAsALoopOverItWould)
{
    // A fixed seed gives the same rounds in each run, so a failing round can be repeated.
    std::mt19937 random(1);
    const auto anyOf = [&](const QString& letters) { return QString(letters[random() % letters.size()]); };
    for (int round = 0; round < 500; ++round) {
        QString start;
        CameraList cameras;
        for (auto count = random() % 8; count > 0; --count)
            start += anyOf("abcd..");
        // Title and id are drawn separately, so cameras can share one without the other.
        for (auto count = random() % 8; count > 0; --count)
            cameras.push_back(makeCamera(anyOf("abcde"), anyOf("abcde")));

        std::vector<ViewLayout> looped(3, layoutOf(start));
        for (int index = 0; const auto& camera : cameras) {
            looped[0].bindTo(index++, *camera);
            looped[1].bind(*camera);
            // Asked anew for each camera, so one that an earlier turn has bound is skipped.
            if (!looped[2].has(*camera))
                looped[2].bind(*camera);
        }

        std::vector<ViewLayout> atOnce(3, layoutOf(start));
        atOnce[0].bindInOrder(cameras);
        atOnce[1].bindAll(cameras);
        atOnce[2].bindMissing(cameras);
        for (std::size_t way = 0; way < looped.size(); ++way)
            ASSERT_EQ(atOnce[way].bindings, looped[way].bindings) << "way " << way << " in round " << round;
    }
}

} // namespace
} // namespace tavio

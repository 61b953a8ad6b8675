#include "support/AppFixture.h"

namespace tavio {
namespace {

struct LiveGrid : AppFixture {
    DemoServer server;
};

TEST_F(LiveGrid, SwipesToTheSecondPageAndBack)
{
    startOn(server);
    const auto shown = [&] { return cameraShownIn(pictureOf(cell(0)), server.cameras()); };
    EXPECT_EQ(shown(), "Harbour");
    hand.swipe(cell(1), -1);
    EXPECT_TRUE(runUntil([&] { return !shown().isEmpty() && shown() != "Harbour"; }));
    hand.swipe(cell(1), 1);
    EXPECT_TRUE(runUntil([&] { return shown() == "Harbour"; }));
}

} // namespace
} // namespace tavio

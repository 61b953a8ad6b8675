/*
 * Checks the server list around one record, home: who holds the startup flag, what counts as the
 * same login, and when a lookup updates or adds. The fixture subscribes in its constructor body,
 * after home has been added, so changeCount covers only what a test does itself. Tests act on the
 * manager or directly on the shared records it hands out.
 */
#include "core/ServerInfoManager.h"

#include "support/Testing.h"

namespace tavio {
namespace {

class ServerInfoManagerTest : public testing::Test, public Owner {
protected:
    ServerInfoManagerTest()
    {
        servers.onListChanged.add(this, [this] { ++changeCount; });
    }

    ServerInfoManager servers;
    ServerInfoManager::Record home = servers.add("Home", "host", 8080, "admin", "old");
    int changeCount = 0;
};

TEST_F(ServerInfoManagerTest, OnlyANewStartupServerTakesTheFlagFromTheOthers)
{
    EXPECT_FALSE(servers.hasStartup());
    // Setting the flag on the records bypasses the manager, so two servers hold it at once and
    // home, added first, is returned.
    home->isStartup = servers.add("Work", "work")->isStartup = true;
    servers.add("Shed", "shed");
    EXPECT_EQ(servers.getStartup(), home);

    const auto shop = servers.add("Shop", "shop", 80, "admin", "", true);
    EXPECT_EQ(servers.getStartup(), shop);
    EXPECT_EQ(changeCount, 3);
}

TEST_F(ServerInfoManagerTest, ADuplicateHasTheSameLoginButOnlyTheVeryRecordIsRemoved)
{
    EXPECT_TRUE(servers.hasInfo(std::make_shared<ServerInfo>("Other", "host")));
    EXPECT_FALSE(servers.has("Host", 8080, "admin"));
    EXPECT_FALSE(servers.has("host", 8081, "admin"));
    EXPECT_FALSE(servers.has("host", 8080, "guest"));

    const auto twin = std::make_shared<ServerInfo>(*home);
    EXPECT_FALSE(servers.isExisting(twin));
    EXPECT_FALSE(servers.remove(twin));
    EXPECT_EQ(changeCount, 0);
    EXPECT_TRUE(servers.remove(home));
    EXPECT_EQ(changeCount, 1);
    EXPECT_EQ(servers.at(0), nullptr);
    EXPECT_EQ(servers.at(-1), nullptr);
}

TEST_F(ServerInfoManagerTest, GetUpdatesThePasswordOrAddsTheServer)
{
    // Only the password differs, so home itself is updated and the list reports no change.
    EXPECT_EQ(servers.get("Home", "host", 8080, "admin", "new"), home);
    EXPECT_EQ(home->password, "new");
    EXPECT_EQ(changeCount, 0);

    const auto other =
        servers.getInfo(std::make_shared<ServerInfo>("Other", "host", 8080, "admin", "", true));
    EXPECT_EQ(servers.at(1), other);
    EXPECT_FALSE(servers.hasStartup());
}

} // namespace
} // namespace tavio

/*
 * Checks the stored facts of a server: its defaults, its saved layouts and its version numbers.
 */
#include "broadcast/ServerInfo.h"

#include "broadcast/ServerVersion.h"
#include "support/Testing.h"

namespace tavio {
namespace {

TEST(ServerInfo, DefaultsWhatIsMissingButNotWhatIsEmpty)
{
    const ServerInfo plain("Office", "cam.local");
    EXPECT_EQ(plain.get_url(), "http://cam.local:8080");
    EXPECT_EQ(plain.username, "admin");
    // An empty name is a value and is kept; only a missing one becomes admin.
    EXPECT_EQ(ServerInfo("Office", "cam.local", 80, "").username, "");
}

TEST(ServerInfo, FindsSavedLayoutsByIdentityAndByExactName)
{
    ServerInfo info("Office", "cam.local");
    const auto first = std::make_shared<ViewLayout>(2, 2);
    const auto second = first->clone();
    info.addLayout("Night", first);
    info.addLayout("Night", second);

    EXPECT_TRUE(info.hasLayoutByName("Night"));
    EXPECT_FALSE(info.hasLayoutByName("night"));
    // A clone is another object, so nothing is removed.
    EXPECT_FALSE(info.removeLayout(first->clone()));
    EXPECT_TRUE(info.removeLayout(second));
    EXPECT_TRUE(info.hasLayout(first));
    EXPECT_FALSE(info.hasLayout(second));
}

TEST(ServerVersion, ComparesNumberByNumber)
{
    // Parts compare as numbers, so 10 beats 2. Text after the digits and a fifth part are ignored,
    // and an empty part counts as 0: 2.4..11578 wins by its build.
    const std::vector<std::pair<QString, int>> cases{
        {"2.4.0.11577", 0},   {"2.4.0.11577-rc.9", 0}, {"2.4.1", 1}, {"10.0", 1},
        {"2.3.99.99999", -1}, {"2.4..11578", 1},       {"beta", -1}, {"", -1},
    };
    for (const auto& [text, order] : cases)
        EXPECT_EQ(ServerVersion(text).compare(ServerVersion("2.4.0.11577")), order) << text.toStdString();
}

TEST(ServerVersion, KeepsItsNumbersOnlyWhenGivenNoText)
{
    ServerVersion version("1.2.3.4");
    version.set_string(std::nullopt);
    EXPECT_EQ(version.get_build(), 4);
    EXPECT_EQ(version.get_string(), std::nullopt);

    version.set_string("3.1");
    // Numbers that the new text lacks become 0 and do not linger as 3 and 4.
    EXPECT_EQ(version.compare(ServerVersion("3.1.0.0")), 0);
}

} // namespace
} // namespace tavio

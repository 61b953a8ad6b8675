/*
 * Checks the text and the clock icon of the date and time badge. The text follows the format
 * settings at once, and the icon depends on both the stream mode and the styles the badge was made
 * with.
 */
#include "tessel/widgets/DateTimeDisplay.h"

#include "support/ControlFixture.h"

namespace tavio {
namespace {

using DateTimeDisplayTest = ControlFixture;

TEST_F(DateTimeDisplayTest, ShowsTheMomentInTheChosenFormats)
{
    auto& badge = show<DateTimeDisplay>();
    const auto shown = [this] {
        return find<Text>("dateLabel").get_text() + ' ' + find<Text>("timeLabel").get_text();
    };
    // Months count from 0 here, so 11 is December.
    badge.set_date(LocalTime{2023, 11, 31, 0, 5, 9}.toDate());
    EXPECT_EQ(shown(), "31/12/2023 00:05:09");

    badge.set_time24(false);
    badge.set_dateFormat({"%m", "%d", "%Y"});
    EXPECT_EQ(shown(), "12/31/2023 12:05:09 AM");
}

TEST_F(DateTimeDisplayTest, TheArchiveClockIsBlueExceptOverFullScreenVideo)
{
    for (const auto& [styles, icon] : {std::pair{"Default,View", "ic_clock_badge_archive_blue.png"},
                                       {"Default,Full", "ic_clock_badge_archive.png"}}) {
        auto& badge = show<DateTimeDisplay>({}, styles);
        EXPECT_EQ(find<DBmp>("icon").get_src(), "ic_clock_badge_live.png");
        badge.set_mode(CameraStreamMode::ARCHIVE);
        EXPECT_EQ(find<DBmp>("icon").get_src(), icon);
        // The next round looks up "icon" by name again, so the old badge has to go first.
        badge.free();
    }
}

} // namespace
} // namespace tavio

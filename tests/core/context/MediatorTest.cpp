/*
 * Drives the mediator and its time context by dispatching signals, as a view would, and reads the
 * resulting state or what listeners heard. The setters for date and time all work on the one
 * current time, so each case first puts that time in place and then changes a single field. The
 * last test covers a toast handler, which stands apart from the mediator.
 */
#include "core/context/Mediator.h"

#include "support/ManagerFixture.h"

namespace tavio {
namespace {

using testing::ElementsAre;

class MediatorTest : public ManagerFixture {
protected:
    Mediator mediator{*manager};
};

TEST_F(MediatorTest, AnnouncesTheFirstOrientationAndEveryChange)
{
    using enum Orientation;
    std::vector<Orientation> heard;
    mediator.onOrientation.add(this, [&](Orientation orientation) { heard.push_back(orientation); });
    for (const Orientation orientation : {PORTRAIT, PORTRAIT, LANDSCAPE, LANDSCAPE})
        mediator.set_currentOrientation(orientation);
    EXPECT_THAT(heard, ElementsAre(PORTRAIT, LANDSCAPE));
}

TEST_F(MediatorTest, SavesOnRequest)
{
    mediator.onSave.dispatch();
    EXPECT_EQ(device.store.writeCount, 1);
}

TEST_F(MediatorTest, EachTimeSetterReplacesOneFieldAndCarriesLikeTheCalendar)
{
    TimeContext& time = mediator.time;
    // Months count from 0, so the first case starts on 29 February 2024; in 2023 that day does not
    // exist and carries to 1 March. Hour 34 on 26 October means 10:00 the next day by the
    // calendar, whereas adding 24 elapsed hours would give 9:00 because the clocks go back.
    const struct {
        LocalTime from;
        Signal<int>& setter;
        int value;
        LocalTime to;
    } cases[] = {
        {{2024, 1, 29, 10, 0, 0}, time.onSetYear, 2023, {2023, 2, 1, 10, 0, 0}},
        {{2024, 0, 31, 10, 0, 0}, time.onSetMonth, 1, {2024, 2, 2, 10, 0, 0}},
        {{2024, 5, 15, 10, 0, 0}, time.onSetMonth, 12, {2025, 0, 15, 10, 0, 0}},
        {{2024, 2, 5, 10, 0, 0}, time.onSetDate, 0, {2024, 1, 29, 10, 0, 0}},
        {{2024, 2, 5, 14, 7, 9}, time.onSetHour, 24, {2024, 2, 6, 0, 7, 9}},
        {{2024, 0, 1, 0, 0, 9}, time.onSetMinute, -1, {2023, 11, 31, 23, 59, 9}},
        {{2024, 2, 5, 14, 59, 9}, time.onSetSecond, 60, {2024, 2, 5, 15, 0, 0}},
        // The clocks go forward on 31 March at 2:00, and back on 27 October at 3:00.
        {{2024, 2, 30, 10, 0, 0}, time.onSetDate, 31, {2024, 2, 31, 10, 0, 0}},
        {{2024, 9, 26, 10, 0, 0}, time.onSetHour, 34, {2024, 9, 27, 10, 0, 0}},
        {{2024, 2, 31, 1, 30, 0}, time.onSetHour, 2, {2024, 2, 31, 3, 30, 0}},
    };
    for (const auto& [from, setter, value, to] : cases) {
        // The extra 250 ms show that a setter also drops the fraction of a second.
        time.onSetFullDate.dispatch(from.toDate() + 250ms);
        setter.dispatch(value);
        EXPECT_EQ(LocalTime::of(time.current), to) << qPrintable(formatDate(time.current, "%Y-%m-%d %H:%M"));
        EXPECT_EQ(toMilliseconds(time.current) % 1000, 0);
    }
}

TEST_F(MediatorTest, TheTimePickerHearsAChangeBeforeTheContextRecordsIt)
{
    TimeContext& time = mediator.time;
    std::vector<Date> dates;
    std::vector<TimeEditMode> modes;
    // Captures the recorded time beside the announced one. Setting second 10 moves the time by 1
    // s, so the fixture's clock stands at second 9.
    time.onDateUpdated.add(this, [&](Date date) { dates = {time.current, date}; });
    time.onSetEditMode.add(this, [&] { modes.push_back(time.currentEditMode); });

    time.onSetSecond.dispatch(10);
    time.onSetEditMode.dispatch(TimeEditMode::MANUAL);
    EXPECT_THAT(dates, ElementsAre(device.clock.date(), device.clock.date() + 1s));
    EXPECT_THAT(modes, ElementsAre(TimeEditMode::SELECTION));
    EXPECT_EQ(time.currentEditMode, TimeEditMode::MANUAL);
}

TEST_F(MediatorTest, AToastHandlerIsClosedByTheTimeItsListenersRunOnce)
{
    ToastHandler handler;
    std::vector<bool> heard;
    const auto listener = [&] { heard.push_back(handler.get_isClosed()); };
    handler.addOnce(this, listener);
    // Removed before the close, this second listener must add nothing to heard.
    EXPECT_TRUE(handler.remove(handler.addOnce(lifetime(), listener)));
    handler.close();
    handler.close();
    EXPECT_THAT(heard, ElementsAre(true));
}

} // namespace
} // namespace tavio

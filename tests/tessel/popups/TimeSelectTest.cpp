/*
 * Opens the time picker at a given moment, makes one step on a stepper and compares both what the
 * picker shows and the moment it answers. The steppers work on one date, so a step in one field
 * may change others: an hour can move the day, and a day can move the month. The tables hold such
 * carries, the ends of the ranges and a change to summer time. Moments are local times, and
 * answers are logged to the minute.
 */
#include "tessel/popups/TimeSelect.h"

#include "support/ShellFixture.h"

#include <QDateTime>

namespace tavio {
namespace {

/// The clock's year is 2024.
class TimeSelectTest : public ShellFixture {
protected:
    // One row of a table: the moment the picker opens at, the stepper and direction of a single
    // step, the moment answered by Set, and the values in view before Set is tapped.
    struct Step {
        const char* from;
        const char* stepper;
        int direction;
        const char* to;
        const char* shown;
    };

    void openAt(const QString& moment)
    {
        const QDateTime time = QDateTime::fromString(moment, "yyyy-MM-dd HH:mm");
        // Plays a requester that waits for one answer. It is added before the picker opens, and if
        // the picker closes without an answer it has to be removed, or it would also hear the next
        // one.
        mediator().archive.onTimeSelected.addOnce(
            this, [this](Date date) { log.note(formatDate(date, "%Y-%m-%d %H:%M")); });
        mediator().time.onDateUpdated.dispatch(dateFromMilliseconds(time.toMSecsSinceEpoch()));
        mediator().archive.onDisplayTimeSelect.dispatch();
    }

    /// The values on the steppers that are in view.
    QString shown() const
    {
        QStringList values;
        // Steppers of the other tab are hidden and skipped, so the time tab gives hour, minute and
        // second, plus AM or PM in 12-hour mode, and the date tab gives year, month and day.
        for (const QString field : {"hour", "min", "sec", "mm", "year", "month", "date"}) {
            if (const Widget& stepper = find(field + "Stepper"); stepper.isVisible())
                values += textsIn(*stepper.findByName("label"));
        }
        return values.join(u' ');
    }

    void expectSteps(const QString& tab, const std::vector<Step>& steps)
    {
        // The last field is bound as values, because the name shown would hide the method called
        // below.
        for (const auto& [from, stepper, direction, to, values] : steps) {
            SCOPED_TRACE(testing::Message() << from << ", " << stepper << ' ' << direction);
            openAt(from);
            hand.tap(findText(tab));
            step(find(stepper), direction);
            EXPECT_EQ(shown(), values);
            hand.tap(find("set_btn"));
            EXPECT_EQ(log.take(), to);
        }
    }
};

// clang-format off

TEST_F(TimeSelectTest, Hour24IsTheStartOfTheNextDay)
{
    // Midnight is shown as 24, the last hour of the list. One step up from 23:10 on 3 June answers
    // 00:10 on the 4th. Opened at 00:10 on the 4th, the picker keeps that date, so a step down
    // gives 23:10 on the 4th and a step up does nothing. Minutes stop at 59 in the same way
    // instead of wrapping.
    expectSteps("Time", {
        {"2023-06-03 09:10", "hourStepper", 1,  "2023-06-03 10:10", "10 10 00"},
        {"2023-06-03 23:10", "hourStepper", 1,  "2023-06-04 00:10", "24 10 00"},
        {"2023-06-04 00:10", "hourStepper", -1, "2023-06-04 23:10", "23 10 00"},
        {"2023-06-04 00:10", "hourStepper", 1,  "2023-06-04 00:10", "24 10 00"},
        {"2023-06-03 09:59", "minStepper",  1,  "2023-06-03 09:59", "09 59 00"},
        {"2023-06-03 09:59", "minStepper",  -1, "2023-06-03 09:58", "09 58 00"},
        {"2023-06-03 09:59", "secStepper",  1,  "2023-06-03 09:59", "09 59 01"},
    });
}

TEST_F(TimeSelectTest, TwelveOpensItsHalfOfTheDay)
{
    settings().time24 = false;
    // Passing between 11 and 12 switches the half: 11:10 AM steps up to 12:10 PM and back again.
    // Reaching 12 AM means the start of the next day, so 12:10 PM on 3 June turned to AM answers
    // 00:10 on the 4th, while 3:10 PM turned to AM keeps its date.
    expectSteps("Time", {
        {"2023-06-03 11:10", "hourStepper", 1,  "2023-06-03 12:10", "12 10 00 PM"},
        {"2023-06-03 23:10", "hourStepper", 1,  "2023-06-04 00:10", "12 10 00 AM"},
        {"2023-06-03 12:10", "hourStepper", -1, "2023-06-03 11:10", "11 10 00 AM"},
        {"2023-06-04 00:10", "hourStepper", -1, "2023-06-04 23:10", "11 10 00 PM"},
        {"2023-06-03 22:10", "hourStepper", 1,  "2023-06-03 23:10", "11 10 00 PM"},
        {"2023-06-03 12:10", "mmStepper",   -1, "2023-06-04 00:10", "12 10 00 AM"},
        {"2023-06-03 00:10", "mmStepper",   1,  "2023-06-03 12:10", "12 10 00 PM"},
        {"2023-06-03 15:10", "mmStepper",   -1, "2023-06-03 03:10", "03 10 00 AM"},
    });
}

TEST_F(TimeSelectTest, ADayThatDoesNotExistCarriesIntoTheNextMonth)
{
    // The surplus days run on into the next month: 31 February is 3 March in 2023, with 28 days,
    // but 2 March in the leap year 2024. The steppers show the corrected date before Set is
    // tapped.
    expectSteps("Date", {
        {"2023-04-30 09:10", "dateStepper",  1,  "2023-05-01 09:10", "2023 05 01"},
        {"2023-01-31 09:10", "monthStepper", 1,  "2023-03-03 09:10", "2023 03 03"},
        {"2024-01-31 09:10", "monthStepper", 1,  "2024-03-02 09:10", "2024 03 02"},
        {"2024-02-29 09:10", "yearStepper",  -1, "2023-03-01 09:10", "2023 03 01"},
    });
}

TEST_F(TimeSelectTest, OffersTheLastTenYears)
{
    // With the clock in 2024 the years run from 2015 to 2024. A date in 2009 shows the nearest
    // year, 2015, but a step down that cannot move leaves the answer in 2009. A step up goes on
    // from the year shown, to 2016.
    expectSteps("Date", {
        {"2024-01-15 09:10", "yearStepper", 1,  "2024-01-15 09:10", "2024 01 15"},
        {"2009-01-15 09:10", "yearStepper", -1, "2009-01-15 09:10", "2015 01 15"},
        {"2009-01-15 09:10", "yearStepper", 1,  "2016-01-15 09:10", "2016 01 15"},
    });
}

TEST_F(TimeSelectTest, StepsOverTheHourThatSummerTimeSkips)
{
    // On this date 02:10 does not exist in the local time the rows expect, so a step from 1 goes
    // to 3 and a step from 3 back to 1.
    expectSteps("Time", {
        {"2023-03-26 01:10", "hourStepper", 1,  "2023-03-26 03:10", "03 10 00"},
        {"2023-03-26 03:10", "hourStepper", -1, "2023-03-26 01:10", "01 10 00"},
    });
}

// clang-format on

TEST_F(TimeSelectTest, ARequesterThatGotNoAnswerDoesNotGetALaterOne)
{
    openAt("2023-06-01 09:10");
    tap("cancel_btn");
    openAt("2023-06-02 09:10");
    back();
    openAt("2023-06-03 09:10");
    tap("set_btn");
    // Three requesters were added, so one entry shows that Cancel and the back key each removed
    // theirs.
    EXPECT_EQ(log.take(), "2023-06-03 09:10");
}

} // namespace
} // namespace tavio

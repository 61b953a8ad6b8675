/*
 * Checks that dates are written by pattern, and that wild millisecond numbers still become dates
 * that can be shown.
 */
#include "base/Date.h"

#include "support/Testing.h"

#include <limits>

namespace tavio {
namespace {

TEST(Date, FormatsEveryToken)
{
    const struct {
        int hour;
        const char* pattern;
        const char* text;
    } cases[] = {
        {13, "%d/%m/%Y %y", "05/03/2024 24"},
        {13, "%H:%M:%S", "13:07:05"},
        {13, "%r", "01:07:05 PM"},
        {0, "%r", "12:07:05 AM"},
        {12, "%r", "12:07:05 PM"},
        {12, "%q 100%", "%q 100%"},
    };
    // Months count from zero: the 2 given to LocalTime prints as 03, while the day 5 prints as 05.
    for (const auto& [hour, pattern, text] : cases)
        EXPECT_EQ(formatDate(LocalTime{2024, 2, 5, hour, 7, 5}.toDate(), pattern), text);
}

TEST(Date, AnyNumberFromAServerGivesADateThatCanBeShown)
{
    EXPECT_EQ(toMilliseconds(dateFromMilliseconds(1234.9)), 1234);
    // Not-a-number falls back to the default Date, and numbers too large either way stop at a
    // limit.
    EXPECT_EQ(dateFromMilliseconds(std::numeric_limits<double>::quiet_NaN()), Date());
    EXPECT_GE(LocalTime::of(dateFromMilliseconds(1e300)).year, 9999);
    EXPECT_EQ(LocalTime::of(dateFromMilliseconds(-1e300)).year, 1);
}

} // namespace
} // namespace tavio

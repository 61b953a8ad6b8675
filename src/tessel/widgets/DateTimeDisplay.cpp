/*
 * Builds a badge from an icon beside two lines of text and keeps them in step with its fields.
 * Each setter stores its value and rewrites the whole badge through fullRefresh, except that a
 * date within the same second is stored without a rewrite.
 */
#include "tessel/widgets/DateTimeDisplay.h"

#include "toolkit/Props.h"

namespace tavio {

DateTimeDisplayBase::DateTimeDisplayBase(Stage& stage)
    : DButton(stage)
{
    using namespace props;
    // clang-format off
    configure(*this, {
        child(dateTimeContents, {gap(2), align(CENTER, TOP),
            child(iconContainer, {
                child(icon, {size(18, 18)}),
            }),
            child(dateContainer, {align(LEFT, MIDDLE), gap(-1), noInput(),
                child(dateLabel, "DateTime"),
                child(timeLabel, "DateTime"),
            }),
        }),
    });
    // clang-format on
}

DateTimeDisplay::DateTimeDisplay(Stage& stage)
    : DateTimeDisplayBase(stage)
    , _date(clock().date())
{
    fullRefresh();
}

void DateTimeDisplay::set_date(Date date)
{
    // The live time comes with every frame, and reads differently once a second.
    using std::chrono::floor, std::chrono::seconds;
    // Going from 10:00:05.2 to 10:00:05.9 leaves the labels alone, but get_date already returns
    // the later time.
    if (floor<seconds>(std::exchange(_date, date)) != floor<seconds>(date))
        fullRefresh();
}

void DateTimeDisplay::set_mode(CameraStreamMode mode)
{
    _mode = mode;
    fullRefresh();
}

void DateTimeDisplay::set_time24(bool time24)
{
    _time24 = time24;
    fullRefresh();
}

void DateTimeDisplay::set_dateFormat(const DateFormat& format)
{
    _dateFormat = format;
    fullRefresh();
}

void DateTimeDisplay::set_showBlue(bool showBlue)
{
    _showBlue = showBlue;
    fullRefresh();
}

void DateTimeDisplay::fullRefresh()
{
    const char* archiveIcon = _showBlue ? "ic_clock_badge_archive_blue.png" : "ic_clock_badge_archive.png";
    // The blue choice shows only outside LIVE.
    icon->set_src(_mode == CameraStreamMode::LIVE ? "ic_clock_badge_live.png" : archiveIcon);
    // The default format joins to %d/%m/%Y, so the order is fixed and only the parts can vary.
    dateLabel->set_text(
        formatDate(_date, _dateFormat.date + u'/' + _dateFormat.month + u'/' + _dateFormat.year));
    timeLabel->set_text(formatDate(_date, _time24 ? "%H:%M:%S" : "%r"));
}

} // namespace tavio

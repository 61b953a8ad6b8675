#include "core/context/TimeContext.h"

namespace tavio {

TimeContext::TimeContext(Date now)
    : current(now)
{
    onDateUpdated.add(this, &TimeContext::updateCurrent);
    bindField(onSetYear, &LocalTime::year);
    bindField(onSetMonth, &LocalTime::month);
    bindField(onSetDate, &LocalTime::day);
    bindField(onSetHour, &LocalTime::hour);
    bindField(onSetMinute, &LocalTime::minute);
    bindField(onSetSecond, &LocalTime::second);
    onSetFullDate.add(onDateUpdated);
    onSetEditMode.add(this, &TimeContext::onSetCurrentMode);
}

void TimeContext::bindField(Signal<int>& setter, int LocalTime::*field)
{
    setter.add(this, [this, field](int value) {
        const LocalTime before = LocalTime::of(current);
        LocalTime time = before;
        time.*field = value;
        // The hour that summer time skips reads as the one after it, which would undo every step down.
        if (time.hour < before.hour && LocalTime::of(time.toDate()) == before)
            --time.hour;
        onDateUpdated.dispatch(time.toDate());
    });
}

} // namespace tavio

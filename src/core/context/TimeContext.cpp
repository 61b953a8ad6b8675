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
        LocalTime time = LocalTime::of(current);
        time.*field = value;
        onDateUpdated.dispatch(time.toDate());
    });
}

} // namespace tavio

#pragma once

#include "base/Date.h"
#include "base/Lifetime.h"
#include "base/Signal.h"

namespace tavio {

enum class TimeEditMode { SELECTION, MANUAL };

/// The date that is being edited in the archive time picker. The context's own listeners run last, so all
/// others still find the previous `current` and `currentEditMode`.
class TimeContext : public Owner {
public:
    explicit TimeContext(Date now);

    Date current;
    TimeEditMode currentEditMode = TimeEditMode::SELECTION;

    Signal<Date> onDateUpdated;

    // Each replaces one field of the local time and answers on onDateUpdated. A value outside the field's
    // range carries as the calendar does. January is month 0.
    Signal<int> onSetYear;
    Signal<int> onSetMonth;
    Signal<int> onSetDate;
    Signal<int> onSetHour;
    Signal<int> onSetMinute;
    Signal<int> onSetSecond;

    Signal<Date> onSetFullDate;
    Signal<TimeEditMode> onSetEditMode;

private:
    void bindField(Signal<int>& setter, int LocalTime::*field);
    void updateCurrent(Date date) { current = date; }
    void onSetCurrentMode(TimeEditMode mode) { currentEditMode = mode; }
};

} // namespace tavio

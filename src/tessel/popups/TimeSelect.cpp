/*
 * Lets the user step through the fields of a date and sends the resulting moment to
 * mediator.archive.onTimeSelected on Set. A stepper works with indexes, so its listener translates
 * an index into a field value and dispatches it to the TimeContext; showDate() makes the reverse
 * translation when onDateUpdated fires. The two directions must be changed together. The hour
 * needs handling of its own, because its list depends on the 12-hour or 24-hour setting.
 */
#include "tessel/popups/TimeSelect.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"

namespace tavio {

namespace {

constexpr int YEARS = 10;
constexpr int AM = 0;
constexpr int PM = 1;

// Gives consecutive numbers: numbers(1, 3) is 1, 2, 3.
QVariantList numbers(int first, int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(first + i);
    return list;
}

} // namespace

TimeSelectBase::TimeSelectBase(Stage& stage, Mediator& mediator)
    : Popup(stage, mediator)
{
    using namespace props;
    const auto tab = [](const char* label) { return within(&TabPage::get_tabButton, {text(label)}); };
    const auto separator = [](const char* mark) { return child<DText>({text(mark)}); };
    // clang-format off
    configure(*this, {
        child(container, PANEL_STYLE, {panelSize(316), align(LEFT, TOP),
            child(timeDateTabs, {h(REST),
                child(timePage, {tab("Time"),
                    child(timeSelect, {fullSize(), padding(8),
                        child<HBox>({fullSize(), gap(8),
                            child(hourStepper, {w(52)}), separator(":"),
                            child(minStepper, {w(52)}), separator(":"),
                            child(secStepper, {w(52)}),
                            child(mmStepper, {w(52)}),
                        }),
                    }),
                }),
                child(datePage, {tab("Date"),
                    child(dateSelect, {fullSize(), padding(8),
                        child<HBox>({fullSize(), gap(8),
                            child(yearStepper, {w(76)}), separator("/"),
                            child(monthStepper, {w(52)}), separator("/"),
                            child(dateStepper, {w(52)}),
                        }),
                    }),
                }),
            }),
            buttonRow(cancel_btn, "UI_BTN_CANCEL", set_btn, "UI_TXT_SET"),
        }),
    });
    // clang-format on
}

// The year list ends with the clock's current year. In 2024 the first year is 2024 - 10 + 1 =
// 2015, and ten entries reach 2024.
TimeSelect::TimeSelect(Stage& stage, Mediator& mediator)
    : TimeSelectBase(stage, mediator)
    , _time(mediator.time)
    , _firstYear(LocalTime::of(clock().date()).year - YEARS + 1)
{
    _time.onSetEditMode.add(this, &TimeSelect::setTimeMode);
    // The signal reports later changes, so the present mode is applied once by hand.
    setTimeMode(_time.currentEditMode);

    setupHourStepper();
    setupStepper(*minStepper, _time.onSetMinute, 0, 0, 60);
    setupStepper(*secStepper, _time.onSetSecond, 0, 0, 60);
    setupTime24Stepper();
    // The third argument is the value sent for index 0, the fourth the number shown there. They
    // differ for months: index 2 shows 3 but sends 2, as months count from 0 in the TimeContext.
    // Days count from 1 on both sides.
    setupStepper(*yearStepper, _time.onSetYear, _firstYear, _firstYear, YEARS);
    setupStepper(*monthStepper, _time.onSetMonth, 0, 1, 12);
    setupStepper(*dateStepper, _time.onSetDate, 1, 1, 31);

    _time.onDateUpdated.add(this, &TimeSelect::showDate);
    mediator.setting.onTime24Set.add(this, &TimeSelect::setTime24);
    // This call also fills in the current date through showDate(), so it follows the setup that
    // gives the steppers their lists.
    setTime24(mediator.manager.settings.time24);

    cancel_btn->onPointerClick.add(this, &TimeSelect::close);
    set_btn->onPointerClick.add(this, [this, &mediator] {
        // The time goes out before close(), because onFree() removes the listeners that wait for
        // it.
        mediator.archive.onTimeSelected.dispatch(_time.current);
        close();
    });
}

/// A requester that got no answer must not get the next one's.
void TimeSelect::onFree()
{
    mediator.archive.onTimeSelected.removeAll();
}

void TimeSelect::setTimeMode(TimeEditMode mode)
{
    // Outside SELECTION mode the steppers are hidden and the panel is 488 high instead of 316.
    const bool showsSteppers = mode == TimeEditMode::SELECTION;
    container->set_height(showsSteppers ? 316 : 488);
    timeSelect->set_visible(showsSteppers);
    dateSelect->set_visible(showsSteppers);
}

void TimeSelect::setTime24(bool time24)
{
    // Set first, because showDate() reads it. The new hour list has another length, so the
    // selected index must be worked out again.
    _time24 = time24;
    hourStepper->set_data(numbers(1, time24 ? 24 : 12));
    showDate(_time.current);
}

void TimeSelect::setupStepper(NumericStepper& stepper, Signal<int>& setter, int firstValue, int firstShown,
                              int count)
{
    stepper.set_data(numbers(firstShown, count));
    // The setter is captured by reference and must outlive the stepper's listener.
    stepper.onChange.add(this, [&setter, firstValue](int index) { setter.dispatch(firstValue + index); });
}

void TimeSelect::setupHourStepper()
{
    // Unlike the other steppers, this one listens for the direction too, since the new index alone
    // does not tell from which side it was reached.
    hourStepper->onChangeDir.add(this, [this](int index, int direction) {
        const int shown = index + 1;
        // 12 is the first hour of its half of the day, so a step down from it lands in the other half.
        const bool crossesOver = shown == 11 && direction < 0;
        const bool isPM = !_time24 && (mmStepper->get_selected() == PM) != crossesOver;
        _time.onSetHour.dispatch(isPM ? shown + 12 : shown);
    });
}

void TimeSelect::setupTime24Stepper()
{
    mmStepper->set_data({"AM", "PM"});
    mmStepper->set_visible(!mediator.manager.settings.time24);
    mmStepper->onChange.add(this, [this](int half) {
        // The hours run from 1 to 24 here, so 12 needs its own case: 12 AM is sent as 24 and 12 PM
        // as 12. A shown 3 becomes 3 or 15.
        const int shown = hourStepper->get_selected() + 1;
        if (shown == 12)
            _time.onSetHour.dispatch(half == AM ? 24 : 12);
        else
            _time.onSetHour.dispatch(half == AM ? shown : shown + 12);
    });
}

void TimeSelect::showDate(Date date)
{
    const LocalTime time = LocalTime::of(date);
    // Adding 23 steps back one hour without going negative. Hour 0 gives 23 % 24 = 23, shown as
    // 24, or 23 % 12 = 11, shown as 12. Hour 13 gives 36 % 24 = 12, shown as 13, or 36 % 12 = 0,
    // shown as 1.
    hourStepper->set_selected((time.hour + 23) % (_time24 ? 24 : 12));
    minStepper->set_selected(time.minute);
    secStepper->set_selected(time.second);
    mmStepper->set_selected(time.hour < 12 ? AM : PM);
    yearStepper->set_selected(time.year - _firstYear);
    // The month already counts from 0 and serves as the index; the day counts from 1 and needs the
    // subtraction.
    monthStepper->set_selected(time.month);
    dateStepper->set_selected(time.day - 1);
}

} // namespace tavio

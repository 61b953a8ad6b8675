#pragma once

#include "core/context/TimeContext.h"
#include "tessel/controls/NumericStepper.h"
#include "tessel/popups/PopupFrame.h"
#include "toolkit/TabStack.h"

namespace tavio {

class TimeSelectBase : public Popup {
protected:
    TimeSelectBase(Stage& stage, Mediator& mediator);

    Field<VBox> container{"container"};
    Field<TabStack> timeDateTabs{"timeDateTabs"};
    Field<TabPage> timePage{"timePage"};
    Field<VBox> timeSelect{"timeSelect"};
    Field<NumericStepper> hourStepper{"hourStepper"};
    Field<NumericStepper> minStepper{"minStepper"};
    Field<NumericStepper> secStepper{"secStepper"};
    Field<NumericStepper> mmStepper{"mmStepper"};
    Field<TabPage> datePage{"datePage"};
    Field<VBox> dateSelect{"dateSelect"};
    Field<NumericStepper> yearStepper{"yearStepper"};
    Field<NumericStepper> monthStepper{"monthStepper"};
    Field<NumericStepper> dateStepper{"dateStepper"};
    Field<DButton> cancel_btn{"cancel_btn"};
    Field<DButton> set_btn{"set_btn"};
};

/// Picks a moment of the archive. It has no date of its own: each step asks the TimeContext to change one
/// field, and the steppers show whatever date comes back.
class TimeSelect final : public TimeSelectBase {
public:
    TimeSelect(Stage& stage, Mediator& mediator);

private:
    void onFree() override;

    void setTimeMode(TimeEditMode mode);
    void setTime24(bool time24);
    void setupHourStepper();
    void setupTime24Stepper();
    void setupStepper(NumericStepper& stepper, Signal<int>& setter, int firstValue, int firstShown,
                      int count);
    void showDate(Date date);

    TimeContext& _time;
    int _firstYear;
    bool _time24 = true;
};

} // namespace tavio

/*
 * Implements four pickers for the time format, the date format, the stream quality and the frame
 * rate limit. Their constructors show the current setting inside the frame of Picker, and answer()
 * reads the widgets back and dispatches the choice through mediator.setting. The listeners of
 * those signals do the rest; the pickers write no setting themselves.
 */
#include "tessel/popups/SettingPickers.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"
#include "tessel/controls/NumericStepper.h"
#include "tessel/popups/PopupFrame.h"

namespace tavio {

using namespace props;

namespace {

constexpr double BODY_HEIGHT = 200;
// Title, body and buttons add up to 68 + 200 + 48 = 316.
constexpr double PICKER_HEIGHT = TITLE_HEIGHT + BODY_HEIGHT + ROW_HEIGHT;

// The year comes last in both orders. The constructor compares the current format with this result
// and answer() sends it, so the two cannot drift apart.
DateFormat dateOrder(const Mediator& mediator, const char* first, const char* second)
{
    const auto& tokens = mediator.manager.settings.formatMapper;
    return {tokens.at(first), tokens.at(second), tokens.at("YYYY")};
}

Setting<Widget> radio(const char* radioId, const QString& label, bool isSelected)
{
    return child<Radio>({id(radioId), radioRow(label, "timeFormat", isSelected)});
}

} // namespace

QString timeFormatText(bool time24)
{
    return time24 ? "HH:MM:SS (24 h)" : "HH:MM:SS AM/PM (12 h)";
}

// The two radios start from opposite conditions, so exactly one of them is asked to be selected.
TimeFormatPicker::TimeFormatPicker(Stage& stage, Mediator& mediator)
    : Picker(stage, mediator, "UI_TXT_SET_TIME_FORMAT", CONTENT,
             child<VBox>({
                 id("timeCheckboxContainer"),
                 w(100_pct),
                 radio("radioTime24", timeFormatText(true), mediator.manager.settings.time24),
                 radio("radioTime12", timeFormatText(false), !mediator.manager.settings.time24),
             }))
{
}

void TimeFormatPicker::answer()
{
    // Reading one radio is enough: if the 24-hour one is not selected, the answer is false,
    // meaning 12 hours.
    mediator.setting.onTime24Select.dispatch(byId<Radio>("radioTime24").get_selected());
}

// A current format that matches neither order, such as one with the year first, leaves both radios
// unselected at the start.
DateFormatPicker::DateFormatPicker(Stage& stage, Mediator& mediator, const DateFormat& current)
    : Picker(stage, mediator, "UI_TXT_SET_DATE_FORMAT", PICKER_HEIGHT,
             child<VBox>({
                 id("dateCheckboxContainer"),
                 size(100_pct, REST),
                 radio("dateEuropean", "DD:MM:YYYY", current == dateOrder(mediator, "DD", "MM")),
                 radio("dateAmerican", "MM:DD:YYYY", current == dateOrder(mediator, "MM", "DD")),
             }))
{
}

void DateFormatPicker::answer()
{
    // Day first is the fallback: it is also sent when neither radio is selected.
    const bool isMonthFirst = byId<Radio>("dateAmerican").get_selected();
    mediator.setting.onDateFormatSelect.dispatch(isMonthFirst ? dateOrder(mediator, "MM", "DD")
                                                              : dateOrder(mediator, "DD", "MM"));
}

QualityPicker::QualityPicker(Stage& stage, Mediator& mediator, CameraStreamQuality current)
    : Picker(stage, mediator, "UI_TXT_SET_QUALITY", PICKER_HEIGHT,
             child<VBox>({id("qualityCheckboxContainer"), size(100_pct, REST), equalChildren()}))
{
    // The radios are added here because the container exists only once Picker has built the body.
    // Their labels come from the map, which lets answer() turn the chosen text back into a
    // quality.
    for (const QString label : CameraStreamQualityMap::MAP) {
        add<Radio>(byId<VBox>("qualityCheckboxContainer"), DEFAULT_STYLE,
                   {radioRow(label, "quality", label == CameraStreamQualityMap::string(current))});
    }
}

void QualityPicker::answer()
{
    // With no radio selected nothing is dispatched, yet the pop-up still closes, since Picker pops
    // it after answer() returns.
    if (const Radio* chosen = selectedRadio(byId<VBox>("qualityCheckboxContainer")))
        mediator.setting.onQualitySelect.dispatch(CameraStreamQualityMap::create(chosen->get_text()).value());
}

// Runs after Set as well as after Cancel. On Set the answer has already gone out, because Picker
// calls answer() before it pops.
void QualityPicker::onFree()
{
    mediator.setting.onQualitySelect.removeAll();
}

FPSLimitPicker::FPSLimitPicker(Stage& stage, Mediator& mediator, CameraStreamMode mode)
    : Picker(stage, mediator, "UI_TXT_SET_FPS_LIMIT", PICKER_HEIGHT,
             child<HBox>({size(100_pct, REST), child<NumericStepper>({id("fpsStepper"), w(24_pct)})}))
{
    const SettingManager& settings = mediator.manager.settings;
    const QVariantList options(settings.fpsLimitOptions.begin(), settings.fpsLimitOptions.end());
    auto& stepper = byId<NumericStepper>("fpsStepper");
    // The options go in first, since the selection is an index into them. With options 5, 10 and
    // 15, a current fps of 10 selects index 1. Modes other than LIVE take the archive's value.
    stepper.set_data(options);
    stepper.set_selected(
        options.indexOf((mode == CameraStreamMode::LIVE ? settings.live : settings.archive).fps));
}

void FPSLimitPicker::answer()
{
    // The items are QVariants, so the chosen one is converted back to a number here.
    mediator.setting.onFPSLimitSelect.dispatch(
        byId<NumericStepper>("fpsStepper").get_selectedItem().toDouble());
}

void FPSLimitPicker::onFree()
{
    mediator.setting.onFPSLimitSelect.removeAll();
}

} // namespace tavio

/*
 * Fills the rows of the settings screen and reacts to their taps. A picker row shows its stored
 * value at first and then whatever its onSet signal carries; a tap links the picker's answer to
 * that signal and opens the picker. The PTZ row and the button that clears the shares need no
 * picker, so they change the manager's data themselves and save it at once.
 */
#include "tessel/screens/SettingScreen.h"

#include "base/NumberUtils.h"
#include "core/Manager.h"
#include "core/context/Mediator.h"
#include "tessel/popups/SettingPickers.h"

namespace tavio {

namespace {

// The valueText overloads share one shape so that setupPickerRow can call them for any row; the
// type of the setting picks the overload. A new type of picker row needs an overload of its own.
QString valueText(const SettingManager&, double fps)
{
    return NumberUtils::toDecimalText(fps);
}

QString valueText(const SettingManager&, CameraStreamQuality quality)
{
    return CameraStreamQualityMap::string(quality);
}

QString valueText(const SettingManager&, bool time24)
{
    return timeFormatText(time24);
}

QString valueText(const SettingManager& settings, const DateFormat& format)
{
    QStringList names;
    // A token without an entry in formatMapper appears as it stands: if "a", "b" and "c" have
    // none, the row reads "a/b/c".
    for (const QString& token : {format.date, format.month, format.year})
        names += settings.formatMapper.contains(token) ? settings.formatMapper.at(token) : token;
    return names.join(u'/');
}

} // namespace

SettingScreen::SettingScreen(Stage& stage)
    : SettingScreenBase(stage)
{
}

void SettingScreen::initialize()
{
    setupSettingButtons();
    back_btn->onPointerClick.add(get_mediator().onBack);
}

template <typename Value>
void SettingScreen::setupPickerRow(SettingItem& row, const Value& current, Signal<Value>& onAnswer,
                                   Signal<Value>& onSet, std::function<void()> openPicker)
{
    const auto show = [this, &row](const Value& value) {
        row.set_value(valueText(get_mediator().manager.settings, value));
    };
    // The signal carries later changes, so the stored value has to be shown once by hand.
    show(current);
    onSet.add(this, show);
    row.onPointerClick.add(this, [&onAnswer, &onSet, openPicker = std::move(openPicker)] {
        // Rows share answer signals: liveFPS and archiveFPS both wait on onFPSLimitSelect. Linking
        // at the tap, and for one answer, sends it to the row that was tapped. The link comes
        // before the picker opens, so that it is in place for any answer.
        onAnswer.addOnce(onSet);
        openPicker();
    });
}

void SettingScreen::setupSettingButtons()
{
    Mediator& mediator = get_mediator();
    SettingContext& context = mediator.setting;
    const SettingManager& settings = mediator.manager.settings;

    // The openers read the settings when they run, not when they are set up, so a quality or date
    // picker opens with the value of that moment.
    setupPickerRow(*liveFPS, settings.live.fps, context.onFPSLimitSelect, context.onLiveFPSLimitSet,
                   [&] { mediator.onDisplayFPSLimit.dispatch(CameraStreamMode::LIVE); });
    setupPickerRow(*liveQuality, settings.live.quality, context.onQualitySelect, context.onLiveQualitySet,
                   [&] { mediator.onDisplayQualitySelect.dispatch(settings.live.quality); });
    setupPtzRow();
    setupPickerRow(*archiveFPS, settings.archive.fps, context.onFPSLimitSelect, context.onArchiveFPSLimitSet,
                   [&] { mediator.onDisplayFPSLimit.dispatch(CameraStreamMode::ARCHIVE); });
    setupPickerRow(*archiveQuality, settings.archive.quality, context.onQualitySelect,
                   context.onArchiveQualitySet,
                   [&] { mediator.onDisplayQualitySelect.dispatch(settings.archive.quality); });
    setupPickerRow(*dateFormat, settings.dateFormat, context.onDateFormatSelect, context.onDateFormatSet,
                   [&] { mediator.onDisplayDateFormatSelect.dispatch(settings.dateFormat); });
    setupPickerRow(*timeFormat, settings.time24, context.onTime24Select, context.onTime24Set,
                   [&] { mediator.onDisplayTimeFormatSelect.dispatch(); });
    clear_defaultShares_btn->onPointerClick.add(this, &SettingScreen::onClearDefaultShares);
}

void SettingScreen::setupPtzRow()
{
    Manager& manager = get_mediator().manager;
    // It reads the flag anew at each call, so the tap below has to flip the flag before it calls
    // this.
    const auto show = [this, &manager] {
        livePtzEnabled->set_value(manager.settings.ptz ? "Enabled" : "Disabled");
    };
    show();
    livePtzEnabled->onPointerClick.add(this, [&manager, show] {
        manager.settings.ptz = !manager.settings.ptz;
        show();
        manager.save();
    });
}

void SettingScreen::onClearDefaultShares()
{
    Mediator& mediator = get_mediator();
    mediator.manager.shares.defaultShares.clear();
    mediator.manager.save();
    mediator.onToastMessage.dispatch("UI_TXT_SNAPSHOT_SHARE_RESET", {});
}

} // namespace tavio

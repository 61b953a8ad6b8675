/*
 * Opens the small dialogs of the settings through mediator signals, picks a value and checks the
 * answer they send back. A picker starts from the value passed to it or held in the settings, and
 * Set dispatches the answer before the dialog closes. The rows of the settings screen share the
 * answer signals, so a row whose picker was cancelled has to stop listening before another row
 * asks.
 */
#include "tessel/popups/SettingPickers.h"

#include "support/ShellFixture.h"
#include "toolkit/Radio.h"

namespace tavio {
namespace {

using enum CameraStreamMode;

class SettingPickersTest : public ShellFixture {
protected:
    /// The text of the selected radio.
    static QString choiceIn(const Widget* container)
    {
        // A picker may open with no radio selected, which the tests see as "none".
        const Radio* radio = selectedRadio(*container);
        return radio ? radio->get_text() : "none";
    }

    QString choiceIn(const QString& id) const { return choiceIn(stage.widgetById(id)); }
    const Widget& fpsStepper() const { return *stage.widgetById("fpsStepper"); }
};

TEST_F(SettingPickersTest, TheTimeFormatPickerAnswersAndThenCloses)
{
    log.follow(mediator().setting.onTime24Select, "answer");
    log.follow(mediator().onPopStack, "close");
    settings().time24 = false;
    mediator().onDisplayTimeFormatSelect.dispatch();
    EXPECT_EQ(choiceIn("timeCheckboxContainer"), "HH:MM:SS AM/PM (12 h)");
    // Set answers even when the choice is unchanged.
    tapText("Set");
    EXPECT_EQ(log.take(), "answer false, close");

    mediator().onDisplayTimeFormatSelect.dispatch();
    tapText("HH:MM:SS (24 h)");
    // A tap outside the dialog neither closes it nor loses the radio chosen, as the answer below
    // shows.
    hand.tap({5, 5});
    tapText("Set");
    EXPECT_EQ(log.take(), "answer true, close");
}

TEST_F(SettingPickersTest, TheDateFormatPickerKnowsTwoOrders)
{
    const struct {
        DateFormat current;
        const char* selected;
        const char* tapped;
        const char* answer;
    } cases[] = {
        {{"%m", "%d", "%Y"}, "MM:DD:YYYY", "DD:MM:YYYY", "%d%m%Y"},
        {{"%d", "%m", "%Y"}, "DD:MM:YYYY", "MM:DD:YYYY", "%m%d%Y"},
        {{"%m", "%d", "%y"}, "none", "Set Date Format", "%d%m%Y"},
    };
    mediator().setting.onDateFormatSelect.add(
        this, [this](const DateFormat& format) { log.note(format.date + format.month + format.year); });
    for (const auto& [current, selected, tapped, answer] : cases) {
        mediator().onDisplayDateFormatSelect.dispatch(current);
        EXPECT_EQ(choiceIn("dateCheckboxContainer"), selected);
        tapText(tapped);
        tapText("Set");
        EXPECT_EQ(log.take(), answer);
    }
}

TEST_F(SettingPickersTest, TheQualityPickerOpensOnceAndAnswersTheRadioChosen)
{
    mediator().setting.onQualitySelect.add(
        this, [this](CameraStreamQuality quality) { log.note(CameraStreamQualityMap::string(quality)); });
    mediator().onDisplayQualitySelect.dispatch(CameraStreamQuality::CIF);
    // Asking again while the picker is open is ignored: there is still one popup and CIF, from the
    // first request, stays selected.
    mediator().onDisplayQualitySelect.dispatch(CameraStreamQuality::AUTO);
    EXPECT_EQ(popupCount(), 1);
    EXPECT_EQ(choiceIn("qualityCheckboxContainer"), "CIF");
    tapText("QCIF");
    tapText("Set");
    EXPECT_EQ(log.take(), "QCIF");
}

TEST_F(SettingPickersTest, TheFpsPickerStartsAtTheLimitOfItsMode)
{
    settings().archive.fps = 3;
    settings().live.fps = 2.5;
    log.follow(mediator().setting.onFPSLimitSelect, "answer");
    mediator().onDisplayFPSLimit.dispatch(ARCHIVE);
    // Reads the stepper from left to right: minus button, previous, current and next value, plus
    // button. One step up from 3 therefore answers 4.
    EXPECT_EQ(textsIn(fpsStepper()).join(u' '), "- 02 03 04 +");
    step(fpsStepper(), 1);
    tapText("Set");
    EXPECT_EQ(log.take(), "answer 4");

    mediator().onDisplayFPSLimit.dispatch(LIVE);
    // The limit of 2.5 opens on the first value, 0.5, and not on a neighbour such as 2 or 3. With
    // nothing before it, the first label adds no text.
    EXPECT_EQ(textsIn(fpsStepper()).join(u' '), "- 0.5 01 +");
}

TEST_F(SettingPickersTest, ARowThatGotNoAnswerDoesNotGetTheOtherRows)
{
    resize(PORTRAIT);
    showScreen(Screen::SETTING);
    SettingContext& context = mediator().setting;
    log.follow(context.onLiveFPSLimitSet, "live");
    log.follow(context.onLiveQualitySet, "live");
    // Notes the bare name, where log.follow() would add the value, so the expected text does not
    // depend on which value was answered.
    context.onArchiveFPSLimitSet.add(this, [this] { log.note("archive"); });
    context.onArchiveQualitySet.add(this, [this] { log.note("archive"); });
    for (const QString setting : {"FPS", "Quality"}) {
        // The live picker is left without an answer, once by Cancel and once by the back key. If
        // either way kept the live row listening, the archive answer would be logged as "live"
        // too.
        for (const bool byKey : {false, true}) {
            tap("live" + setting);
            if (byKey)
                back();
            else
                tapText("Cancel");
            tap("archive" + setting);
            tapText("Set");
            EXPECT_EQ(log.take(), "archive") << setting.toStdString() << ", by key: " << byKey;
        }
    }
}

} // namespace
} // namespace tavio

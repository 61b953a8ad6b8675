/*
 * Builds a row of jump buttons around a play button and turns their taps into signals. A jump
 * sends its signed seconds; the play button sends onPlay or onPause and then flips its own state
 * and icon.
 */
#include "tessel/widgets/NavigationMenu.h"

#include "toolkit/Props.h"

#include <algorithm>

namespace tavio {

NavigationMenuBase::NavigationMenuBase(Stage& stage)
    : HBox(stage)
{
    using namespace props;
    // Comes before the gap is read below: a gap of 8 lets each label reach 4 to either side.
    stage.theme.applyStyles<HBox>(*this, "NavigationMenu");

    // On a narrow screen a label reaches into the gaps beside its button rather than being cut short.
    const auto jump = [reach = get_gap() / 2](Field<DButton>& button, const char* label) {
        return child(button, "Fullscreen", {text(label), padding(-reach, 0)});
    };
    // clang-format off
    configure(*this, {
        jump(mh_btn, "-1h"), jump(m10m_btn, "-10m"), jump(mm_btn, "-1m"), jump(m10s_btn, "-10s"),
        child(play_btn, "Fullscreen", {iconSize(32)}),
        jump(p10s_btn, "+10s"), jump(pm_btn, "+1m"), jump(p10m_btn, "+10m"), jump(ph_btn, "+1h"),
    });
    // clang-format on
}

NavigationMenu::NavigationMenu(Stage& stage)
    : NavigationMenuBase(stage)
{
    const auto wireJumps = [this](DButton& back, DButton& forward, double seconds) {
        back.onPointerClick.add(this, [this, seconds] { onNavigate.dispatch(-seconds); });
        forward.onPointerClick.add(this, [this, seconds] { onNavigate.dispatch(seconds); });
    };
    wireJumps(*mh_btn, *ph_btn, 3600);
    wireJumps(*m10m_btn, *p10m_btn, 600);
    wireJumps(*mm_btn, *pm_btn, 60);
    wireJumps(*m10s_btn, *p10s_btn, 10);

    play_btn->onPointerClick.add(this, [this] {
        // Read before the dispatch, so a handler that calls set_isPlaying does not change where
        // this tap ends up.
        const bool wasPlaying = _isPlaying;
        (wasPlaying ? onPause : onPlay).dispatch();
        set_isPlaying(!wasPlaying);
    });
    // The field is false already; this gives the button its first icon.
    set_isPlaying(false);
}

void NavigationMenu::set_isPlaying(bool isPlaying)
{
    _isPlaying = isPlaying;
    play_btn->get_ico().set_src(isPlaying ? "ic_action_pause_over_video.png"
                                          : "ic_action_play_over_video.png");
}

void NavigationMenu::onResize()
{
    // At a width of 450 with a gap of 5, nine buttons get 450 / 9 - 5 = 45 each. Wider bars stop
    // at 48.
    const double width = std::min(get_width() / get_children().size() - get_gap(), 48.0);
    for (Widget* button : get_children())
        button->set_width(width);
}

} // namespace tavio

#pragma once

#include "tessel/controls/DButton.h"

namespace tavio {

class NavigationMenuBase : public HBox {
protected:
    explicit NavigationMenuBase(Stage& stage);

    Field<DButton> mh_btn{"mh_btn"};
    Field<DButton> m10m_btn{"m10m_btn"};
    Field<DButton> mm_btn{"mm_btn"};
    Field<DButton> m10s_btn{"m10s_btn"};
    Field<DButton> play_btn{"play_btn"};
    Field<DButton> p10s_btn{"p10s_btn"};
    Field<DButton> pm_btn{"pm_btn"};
    Field<DButton> p10m_btn{"p10m_btn"};
    Field<DButton> ph_btn{"ph_btn"};
};

/// The archive's bar of jumps around its play button. It holds no time: it only reports the taps.
class NavigationMenu final : public NavigationMenuBase {
public:
    explicit NavigationMenu(Stage& stage);

    /// Setting it dispatches nothing.
    bool get_isPlaying() const { return _isPlaying; }
    void set_isPlaying(bool isPlaying);

    /// Seconds; negative ones go back.
    Signal<double> onNavigate;
    Signal<> onPlay;
    Signal<> onPause;

private:
    void onResize() override;

    bool _isPlaying = false;
};

} // namespace tavio

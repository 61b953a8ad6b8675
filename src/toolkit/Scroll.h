#pragma once

#include "toolkit/Slider.h"
#include "toolkit/VelocityTracker.h"
#include "toolkit/Widget.h"

#include <optional>

namespace tavio {

/// Scrolls the child that it is given up and down: by a drag, which goes on with momentum, or by the wheel.
class Scroll : public Widget {
public:
    explicit Scroll(Stage& stage);

    Slider& get_bar() const { return _bar; }

    /// Shows the bar only while the content moves.
    void set_autoHidesBar(bool autoHides);

    /// How far the content is scrolled up, in units.
    double get_position() const { return _position; }
    void scrollTo(double position);

protected:
    void alignElements() override;
    void handlePointer(const PointerEvent& event) override;
    bool isSolid() const override { return true; }
    void onFree() override { _glide.end(); }

private:
    struct Drag {
        int pointer = 0;
        double grabbedAt = 0;
        bool isScrolling = false;
        VelocityTracker tracker;
    };

    Widget* content() const;
    double range() const;
    void beginDrag(int pointer, double y);
    void continueDrag(Drag& drag, double y);
    void endDrag(const Drag& drag, bool wasLifted);
    void glide();
    void stopGliding();
    void showBar(bool isMoving);

    Slider& _bar;
    bool _autoHidesBar = false;
    double _position = 0;
    std::optional<Drag> _drag;

    Lifetime _glide;
    double _velocity = 0;
    Clock::TimePoint _glidedAt;
};

} // namespace tavio

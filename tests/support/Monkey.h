#pragma once

#include "support/Hand.h"

#include <QRandomGenerator>

#include <iterator>
#include <map>
#include <vector>

namespace tavio {

/// A user with no plan. Most of its touches go to controls that it can see, and to the least tried of those,
/// so that it gets everywhere.
class Monkey {
public:
    Monkey(Stage& stage, ManualClock& clock, Hand& hand, std::uint32_t seed);

    /// Does one thing. The controls are taken from `surface`; `place` tells its kinds apart.
    void act(Widget& surface, const QString& place);

    /// Lifts the finger and the mouse button that it may be holding down.
    void letGo();

    /// From 0 to one below the bound.
    int below(int bound) { return _random.bounded(bound); }
    bool oneIn(int count) { return below(count) == 0; }

    template <typename Range>
    const auto& anyOf(const Range& range)
    {
        return range[below(static_cast<int>(std::size(range)))];
    }

private:
    struct Control {
        QString key;
        QPoint position;
    };

    void collectControls(Widget& widget, const QString& path);
    QPoint anywhere();
    QPoint aim(const QString& action);

    void tap();
    void click();
    void longPress();
    void drag();
    void pinch();
    void wheel();
    void holdFinger();
    void holdMouse();
    void pressKey();
    void goBack();
    void type();
    void resize();

    Stage& _stage;
    ManualClock& _clock;
    Hand& _hand;
    QRandomGenerator _random;

    std::vector<Control> _controls;
    std::map<QString, int> _tries;
    bool _holdsFinger = false;
    bool _holdsMouse = false;
};

} // namespace tavio

#pragma once

#include "toolkit/Button.h"

#include <QStringList>

#include <map>
#include <optional>

namespace tavio {

class StateButton;

/// The look of one state of a StateButton. What a state lacks, it leaves as it finds it.
class ButtonState {
public:
    explicit ButtonState(StateButton& button);
    virtual ~ButtonState() = default;

    void set_skinName(const QString& name);

    /// Makes the icon at its first use.
    Bitmap& get_ico();

    /// Frees the icon that it replaces. Takes null.
    void set_ico(std::unique_ptr<Bitmap> icon);

    std::optional<QString> text;
    std::shared_ptr<Skin> skin;

private:
    friend class StateButton;

    StateButton& _button;
    Bitmap* _ico = nullptr;
};

/// A button with named states, which a click steps through.
class StateButton : public Button {
public:
    using Button::Button;

    /// The state of that name, made at the first request.
    ButtonState& states(const QString& name);

    /// None while there is no order.
    std::optional<QString> get_state() const;

    /// A name that the order lacks keeps the current state.
    void set(const QString& name);
    void set_state(const QString& name) { set(name); }

    /// Does nothing unless the states cycle.
    void nextState();

    void set_cycleStates(bool cycle) { _cycleStates = cycle; }

    /// Gives the button the label, skin and icon of its state.
    virtual void updateState();

    QStringList order;

    /// The state has changed. The look follows after the listeners have run.
    Signal<> widgetChange;

protected:
    void onCreate() override { updateState(); }
    void handlePointer(const PointerEvent& event) override;

    virtual std::unique_ptr<ButtonState> makeState();

private:
    friend class ButtonState;

    void set_currentIdx(qsizetype index);

    std::map<QString, std::unique_ptr<ButtonState>> _states;
    qsizetype _currentIdx = 0;
    bool _cycleStates = true;
};

/// A button with the two states "up" and "down". Down is selected.
class Toggle : public StateButton {
public:
    static constexpr const char* UP = "up";
    static constexpr const char* DOWN = "down";

    explicit Toggle(Stage& stage);

    void up() { set(UP); }
    void down() { set(DOWN); }
    void toggle() { nextState(); }

    bool get_selected() const { return get_state() == DOWN; }
    void set_selected(bool selected) { set(selected ? DOWN : UP); }

    void updateState() override;

    /// Draws the label in the highlight format while the button is down.
    bool highlightOnSelect = false;
    std::optional<TextFormat> highlightFormat;
};

class Checkbox : public Toggle {
public:
    using Toggle::Toggle;
};

} // namespace tavio

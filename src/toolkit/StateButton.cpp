/*
 * Turns an index into order into a label, skin and icon. Clicks and set() move the index through
 * set_currentIdx, which notifies the listeners, and updateState then applies the look.
 * ButtonStates are made on demand and hold only what differs.
 */
#include "toolkit/StateButton.h"

#include "toolkit/Stage.h"

namespace tavio {

ButtonState::ButtonState(StateButton& button)
    : _button(button)
{
}

void ButtonState::set_skinName(const QString& name)
{
    skin = _button.get_stage().theme.makeSkin(name);
}

Bitmap& ButtonState::get_ico()
{
    if (!_ico)
        set_ico(_button.makeIcon());
    return *_ico;
}

void ButtonState::set_ico(std::unique_ptr<Bitmap> icon)
{
    if (_ico)
        _button.freeIcon(*_ico);
    // The button takes the icon over; the state keeps a plain pointer to it.
    _ico = icon ? &_button._addIco(std::move(icon)) : nullptr;
}

ButtonState& StateButton::states(const QString& name)
{
    auto& state = _states[name];
    if (!state)
        state = makeState();
    return *state;
}

std::unique_ptr<ButtonState> StateButton::makeState()
{
    return std::make_unique<ButtonState>(*this);
}

std::optional<QString> StateButton::get_state() const
{
    // Covers an empty order as well as one that was shortened below the index.
    if (_currentIdx >= order.size())
        return std::nullopt;
    return order[_currentIdx];
}

void StateButton::set(const QString& name)
{
    if (const qsizetype index = order.indexOf(name); index >= 0)
        set_currentIdx(index);
    // Before creation only the index changes, and onCreate applies the look. Afterwards the look
    // is refreshed even if the index stayed the same, so edits to the current state show.
    if (isCreated())
        updateState();
}

void StateButton::nextState()
{
    if (!_cycleStates || order.isEmpty())
        return;
    set_currentIdx((_currentIdx + 1) % order.size());
    updateState();
}

void StateButton::set_currentIdx(qsizetype index)
{
    // Selecting the current state again notifies nobody.
    if (std::exchange(_currentIdx, index) != index && isCreated())
        widgetChange.dispatch();
}

void StateButton::updateState()
{
    const std::optional<QString> name = get_state();
    if (!name)
        return;
    const ButtonState& state = states(*name);
    if (state.text)
        set_text(*state.text);
    if (state.skin)
        set_skin(state.skin);
    if (state._ico)
        useIcon(*state._ico);
}

void StateButton::handlePointer(const PointerEvent& event)
{
    Button::handlePointer(event);
    if (event.type == PointerEvent::Type::CLICK)
        nextState();
}

Toggle::Toggle(Stage& stage)
    : StateButton(stage)
{
    order = {UP, DOWN};
}

void Toggle::updateState()
{
    StateButton::updateState();
    // An empty format while up gives the label its own format back.
    if (highlightOnSelect)
        set_highlight(get_selected() ? highlightFormat : std::nullopt);
}

} // namespace tavio

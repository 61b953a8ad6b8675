/*
 * A selected radio with a group name announces itself through its stage, and the other radios of
 * that name then go up.
 */
#include "toolkit/Radio.h"

#include "toolkit/Stage.h"

namespace tavio {

Radio::Radio(Stage& stage)
    : Toggle(stage)
{
    set_cycleStates(false);
    stage.onRadioSelected.add(this, &Radio::onSelected);
}

void Radio::updateState()
{
    Toggle::updateState();
    if (get_selected() && !groupName.isEmpty())
        get_stage().onRadioSelected.dispatch(*this);
}

void Radio::handlePointer(const PointerEvent& event)
{
    Toggle::handlePointer(event);
    if (event.type == PointerEvent::Type::CLICK)
        down();
}

void Radio::onSelected(const Radio& other)
{
    // The sender hears its own announcement too and must not unselect itself.
    if (&other != this && other.groupName == groupName)
        up();
}

// Looks at direct children only and gives the first selected one, or null.
const Radio* selectedRadio(const Widget& parent)
{
    for (const Widget* child : parent.get_children()) {
        if (const auto* radio = dynamic_cast<const Radio*>(child); radio && radio->get_selected())
            return radio;
    }
    return nullptr;
}

} // namespace tavio

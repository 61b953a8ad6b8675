/*
 * Ties the mediator to its manager for as long as it lives, and turns a change of orientation into
 * a signal and onSave into a save by the manager.
 */
#include "core/context/Mediator.h"

#include "core/Manager.h"
#include "platform/Clock.h"

namespace tavio {

Mediator::Mediator(Manager& manager)
    : manager(manager)
    , view(*this)
    , time(manager.platform.clock.date())
{
    manager.mediator = this;
    onSave.add(this, &Mediator::onSaveSettings);
}

Mediator::~Mediator()
{
    // Another mediator may have registered since; its pointer must stay.
    if (manager.mediator == this)
        manager.mediator = nullptr;
}

void Mediator::set_currentOrientation(Orientation orientation)
{
    if (_currentOrientation == orientation)
        return;
    _currentOrientation = orientation;
    onOrientation.dispatch(orientation);
}

void Mediator::onSaveSettings()
{
    manager.save();
}

} // namespace tavio

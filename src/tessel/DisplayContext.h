#pragma once

#include "base/Lifetime.h"

namespace tavio {

class Mediator;
class Stage;

/// A user interface, as the display manager drives it.
class DisplayContext : public Owner {
public:
    explicit DisplayContext(Mediator& mediator)
        : mediator(mediator)
    {
    }

    virtual ~DisplayContext() = default;

    /// Lays the UI out in a rectangle of the surface, in device pixels.
    virtual void setView(double /*x*/, double /*y*/, double /*width*/, double /*height*/) {}

    /// Builds the UI on the surface.
    void _intialize(Stage& surface)
    {
        stage = &surface;
        initialize(surface);
    }

    /// Device pixels to a unit. To be set before the UI is built.
    double scale = 1;

protected:
    virtual void initialize(Stage&) {}

    Mediator& mediator;
    Stage* stage = nullptr;
};

} // namespace tavio

#pragma once

#include "toolkit/Box.h"

namespace tavio {

class Mediator;

/// One of the app's screens. It is built once, and talks to the others only through the Mediator.
class Screen : public VBox {
public:
    static constexpr auto LOGIN = "login";
    static constexpr auto SERVER = "server";
    static constexpr auto SETTING = "setting";
    static constexpr auto VIEW = "view";
    static constexpr auto FULLSCREEN = "fullscreen";
    static constexpr auto WEB = "web";

    Mediator& get_mediator() const { return *_mediator; }
    void set_mediator(Mediator& mediator);

protected:
    explicit Screen(Stage& stage);

    /// Wires the widgets and the Mediator's signals.
    virtual void initialize() {}

    /// Undoes what must be undone before the screen takes another Mediator.
    virtual void dispose() {}

    /// Runs the listener whenever the signal names this screen.
    void whenNamed(Signal<QString>& signal, std::function<void()> listener);

private:
    Mediator* _mediator = nullptr;
};

} // namespace tavio

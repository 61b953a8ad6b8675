#pragma once

#include "support/AppFixture.h"
#include "support/SignalLog.h"

namespace tavio {

/// The app, just started, with no server in its list.
class ShellFixture : public AppFixture {
protected:
    void SetUp() override { start(); }

    Mediator& mediator() const { return app->mediator; }
    SettingManager& settings() const { return app->manager.settings; }

    /// Goes there, and lets the slide end.
    void showScreen(const QString& name)
    {
        mediator().onShowScreen.dispatch(name);
        run();
    }

    /// Taps "+" on a stepper for 1, and "-" for -1.
    void step(const Widget& stepper, int direction)
    {
        hand.tap(*stepper.findByName(direction > 0 ? "up_btn" : "down_btn"));
    }

    SignalLog log;
};

} // namespace tavio

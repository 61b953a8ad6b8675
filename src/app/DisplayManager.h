#pragma once

#include "base/Lifetime.h"
#include "tessel/DisplayContext.h"

namespace tavio {

/// Gives a UI the scale that suits the screen's density, and keeps it as large as the surface.
class DisplayManager : public Owner {
public:
    DisplayManager(DisplayContext& context, double screenDpi);

    void initialize(Stage& stage);

    static double scaleFor(double screenDpi);

private:
    void update();

    DisplayContext& _context;
    Stage* _stage = nullptr;
};

} // namespace tavio

/*
 * Sets the context's scale at construction, then has its view follow the stage's size from
 * initialize on.
 */
#include "app/DisplayManager.h"

#include "toolkit/Stage.h"

namespace tavio {

DisplayManager::DisplayManager(DisplayContext& context, double screenDpi)
    : _context(context)
{
    context.scale = scaleFor(screenDpi);
}

// Each limit belongs to the step above it: 159 gives 0.75, 160 gives 1, 240 gives 1.5 and 480
// gives 3.
double DisplayManager::scaleFor(double screenDpi)
{
    if (screenDpi < 160)
        return 0.75;
    if (screenDpi < 240)
        return 1;
    if (screenDpi < 320)
        return 1.5;
    return screenDpi < 480 ? 2 : 3;
}

void DisplayManager::initialize(Stage& stage)
{
    _stage = &stage;
    stage.onResize.add(this, &DisplayManager::update);
    _context._intialize(stage);
    update();
}

void DisplayManager::update()
{
    _context.setView(0, 0, _stage->width(), _stage->height());
}

} // namespace tavio

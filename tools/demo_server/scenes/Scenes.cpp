#include "demo_server/scenes/Scenes.h"

#include "demo_server/scenes/Indoors.h"
#include "demo_server/scenes/Outdoors.h"

#include <QPainter>

#include <array>

namespace tavio::demo {

namespace {

struct Scene {
    void (*set)(Stage&);
    double span; ///< The metres that fill the picture's height.
};

constexpr auto SCENES = std::to_array<Scene>({
    {setParkingLot, 21},
    {setLobby, 9},
    {setGate, 16},
    {setWarehouse, 14},
    {setHarbour, 28},
    {setTennisCourt, 19},
    {setOffice, 9},
    {setStation, 19},
});

} // namespace

void drawScene(QPainter& painter, int look, QColor ground, std::chrono::duration<double> time)
{
    const Scene& scene = SCENES[look % SCENES.size()];
    const bool isMirrored = look / SCENES.size() % 2 == 1;

    // Things stand up from the ground, so its middle goes a little below the picture's.
    painter.translate(0, 0.07);
    painter.scale(isMirrored ? -1 : 1, 1);
    Stage stage(painter, ground, scene.span, time.count());
    scene.set(stage);
    stage.finish();
}

} // namespace tavio::demo

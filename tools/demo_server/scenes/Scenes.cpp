#include "demo_server/scenes/Scenes.h"

#include <QPainter>

#include <cmath>

namespace tavio::demo {

void drawScene(QPainter& painter, int, QColor, std::chrono::duration<double> time)
{
    painter.fillRect(QRectF(time.count() / 4 - std::floor(time.count() / 4) - 0.6, -0.1, 0.2, 0.2),
                     Qt::white);
}

} // namespace tavio::demo

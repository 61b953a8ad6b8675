#pragma once

#include <QColor>

#include <chrono>

class QPainter;

namespace tavio::demo {

/// Draws one of eight scenes, or the mirror image of one, on ground that is painted already. The painter's
/// origin is the middle of the view and its unit the view's height.
void drawScene(QPainter& painter, int look, QColor ground, std::chrono::duration<double> time);

} // namespace tavio::demo

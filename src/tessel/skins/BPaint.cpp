/*
 * Paints a widget by stretching a shared one-pixel picture over its rectangle.
 */
#include "tessel/skins/BPaint.h"

#include "toolkit/Widget.h"

#include <QPainter>

namespace tavio {

void BPaint::draw(QPainter& painter, const Widget& widget) const
{
    // A new picture has undefined pixels until it is filled, so the fill must come before the
    // drawing.
    const auto [entry, isNew] = colours.try_emplace(color, 1, 1, QImage::Format_RGB32);
    if (isNew)
        entry->second.fill(colorOf(color));
    painter.drawImage(widget.get_rect(), entry->second);
}

} // namespace tavio

#pragma once

#include "toolkit/Skin.h"

#include <QImage>

#include <map>

namespace tavio {

/// Fills a widget with one opaque colour, from a one-pixel picture that all skins of that colour share.
class BPaint final : public Skin {
public:
    explicit BPaint(QRgb color = 0)
        : color(color)
    {
    }

    void draw(QPainter& painter, const Widget& widget) const override;

    QRgb color;

private:
    static inline std::map<QRgb, QImage> colours;
};

} // namespace tavio

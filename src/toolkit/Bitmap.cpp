/*
 * Keeps a picture scaled to the widget's size in screen pixels and draws that copy without further
 * scaling. A new path or a refresh rebuilds it through updateBitmap, which paint relies on and
 * does not call itself.
 */
#include "toolkit/Bitmap.h"

#include "toolkit/Embedded.h"
#include "toolkit/Stage.h"

#include <QPainter>

namespace tavio {

Bitmap::Bitmap(Stage& stage)
    : Widget(stage)
{
    constexpr double DEFAULT_SIZE = 24;
    set_width(DEFAULT_SIZE);
    set_height(DEFAULT_SIZE);
}

void Bitmap::set_src(const QString& src)
{
    if (std::exchange(_src, src) != src)
        updateBitmap();
}

void Bitmap::refresh()
{
    Widget::refresh();
    updateBitmap();
}

QImage Bitmap::choosePicture() const
{
    return embeddedPicture(_src);
}

void Bitmap::updateBitmap()
{
    // At 24 by 24 units and a scale of 1.5 the raster is 36 by 36; fractions are cut off.
    const QSizeF onScreen = get_size() * get_screenScale();
    const QSize size(static_cast<int>(onScreen.width()), static_cast<int>(onScreen.height()));
    if (_src.isEmpty() || size.isEmpty())
        return;
    const QImage picture = choosePicture();
    // The same picture at the same size needs no second smooth scaling, and a null one leaves the
    // old raster standing.
    if (picture.isNull() || (picture.cacheKey() == _sourceKey && size == _raster.size()))
        return;

    _sourceKey = picture.cacheKey();
    _raster = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    _raster.setDevicePixelRatio(get_stage().devicePixelRatio());
    update();
}

void Bitmap::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Widget::paint(painter, option, widget);

    // The raster has the screen's pixels already: it goes onto them one to one.
    const QPoint corner = painter->worldTransform().map(QPointF()).toPoint();
    painter->save();
    painter->resetTransform();
    painter->drawImage(corner, _raster);
    painter->restore();
}

} // namespace tavio

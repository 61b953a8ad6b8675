#pragma once

#include "toolkit/Widget.h"

#include <QImage>

namespace tavio {

/// Shows an embedded picture, stretched to the widget and as sharp as the screen's own pixels.
class Bitmap : public Widget {
public:
    explicit Bitmap(Stage& stage);

    /// A path without a picture leaves what was shown before.
    const QString& get_src() const { return _src; }
    void set_src(const QString& src);

    /// What is drawn, in device pixels.
    const QImage& get_raster() const { return _raster; }

    void refresh() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    /// The picture to draw the raster from. Null when there is none.
    virtual QImage choosePicture() const;

private:
    void updateBitmap();

    QString _src;
    QImage _raster;
    qint64 _sourceKey = 0;
};

} // namespace tavio

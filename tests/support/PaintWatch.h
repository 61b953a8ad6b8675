#pragma once

#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <utility>

namespace tavio {

/// Gathers what a widget is asked to paint.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }

    QRegion take()
    {
        _count = 0;
        return std::exchange(_painted, {});
    }

    /// The paints since the last `take`.
    int count() const { return _count; }

private:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            _painted += static_cast<QPaintEvent*>(event)->region();
            ++_count;
        }
        return false;
    }

    QRegion _painted;
    int _count = 0;
};

} // namespace tavio

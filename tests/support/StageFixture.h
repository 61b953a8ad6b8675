#pragma once

#include "support/Hand.h"
#include "support/ManualClock.h"
#include "support/SignalLog.h"
#include "support/Testing.h"
#include "toolkit/Factory.h"
#include "toolkit/Props.h"
#include "toolkit/Stage.h"

namespace tavio {

/// An empty window of 800 by 600 pixels, without styles, on a manual clock.
class StageFixture : public testing::Test, public Owner {
protected:
    void SetUp() override
    {
        stage.resize(800, 600);
        stage.show();
        stage.activateWindow();
        ASSERT_TRUE(waitUntil([this] { return stage.isActiveWindow(); }));
    }

    /// Makes a widget on the stage, and lays it out.
    template <typename W>
    W& show(const Settings<W>& settings = {}, const char* styles = DEFAULT_STYLE)
    {
        W& widget = add<W>(stage.get_root(), styles, settings);
        stage.layoutNow();
        return widget;
    }

    template <typename W = Widget>
    W& find(const QString& name) const
    {
        Widget* widget = stage.get_root().findByName(name);
        if (!widget)
            throw std::runtime_error("No widget is named " + name.toStdString());
        return dynamic_cast<W&>(*widget);
    }

    /// In screen pixels.
    QRectF placeOf(const QString& name)
    {
        stage.layoutNow();
        return find(name).mapRectToScene(find(name).get_rect());
    }

    /// As 0xRRGGBB.
    QRgb colorAt(QPoint position)
    {
        return stage.grab({position, QSize(1, 1)}).toImage().pixel(0, 0) & RGB_MASK;
    }

    ManualClock clock;
    Stage stage{clock};
    Hand hand{stage, clock};
    SignalLog log;
};

} // namespace tavio

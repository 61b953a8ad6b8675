#pragma once

#include "toolkit/Widget.h"

namespace tavio {

/// An upright track, which is the widget's own skin, with a thumb that shows a position on it.
class Slider : public Widget {
public:
    explicit Slider(Stage& stage);

    Widget& get_thumb() const { return _thumb; }

    /// From 0 at the top to 1 at the bottom.
    void set_value(double value);

protected:
    void alignElements() override;

private:
    Widget& _thumb;
    double _value = 0;
};

} // namespace tavio

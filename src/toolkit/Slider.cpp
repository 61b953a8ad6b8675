/*
 * Places the thumb by its value within the height it leaves free, and again after each layout.
 */
#include "toolkit/Slider.h"

#include "toolkit/Factory.h"

namespace tavio {

Slider::Slider(Stage& stage)
    : Widget(stage)
    , _thumb(add<Widget>(*this))
{
}

void Slider::set_value(double value)
{
    _value = value;
    // Height 100, thumb 20, value 0.5: offset 40.
    _thumb.set_offset({0, _value * (get_height() - _thumb.get_height())});
}

void Slider::alignElements()
{
    Widget::alignElements();
    set_value(_value);
}

} // namespace tavio

#pragma once

#include "tessel/controls/DText.h"
#include "toolkit/Button.h"
#include "toolkit/Factory.h"

#include <QVariantList>

namespace tavio {

class NumericStepperBase : public VBox {
protected:
    explicit NumericStepperBase(Stage& stage);

    Field<Button> down_btn{"down_btn"};
    Field<DText> label_topfade{"label_topfade"};
    Field<DText> label{"label"};
    Field<DText> label_bottomfade{"label_bottomfade"};
    Field<Button> up_btn{"up_btn"};
};

/// Picks one of a list of values, a step at a time. A held button repeats its step.
class NumericStepper final : public NumericStepperBase {
public:
    explicit NumericStepper(Stage& stage);

    const QVariantList& get_data() const { return _data; }
    void set_data(QVariantList values);

    /// The index is kept within the data, and is -1 when there is none. Setting it dispatches nothing.
    int get_selected() const { return _selected; }
    void set_selected(int index);

    /// Null when there is no data.
    QVariant get_selectedItem() const { return _data.value(_selected); }

    /// The user moved the selection: the new index, and for the second the direction, -1 or 1.
    Signal<int> onChange;
    Signal<int, int> onChangeDir;

private:
    void onMouseDown(int direction);
    void onMouseUp();
    void enterFrame();
    void step();
    QString textAt(int index) const;

    QVariantList _data;
    int _selected = 0;
    int _scrollDirection = 0;
    Clock::TimePoint _mouseDownTime;
    bool _isScrolling = false;
};

} // namespace tavio

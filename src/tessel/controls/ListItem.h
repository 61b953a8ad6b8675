#pragma once

#include "tessel/controls/DButton.h"
#include "tessel/controls/PressAndHold.h"

namespace tavio {

/// A list row that tells a click from a long click.
class ListItemBase : public DButton {
public:
    explicit ListItemBase(Stage& stage);

    /// The boundary between the two.
    void set_delay(std::chrono::milliseconds delay) { _press.delay = delay; }

protected:
    virtual void onClickHandler() {}
    virtual void onLongClickHandler() {}

private:
    PressAndHold _press;
};

/// Gives the two kinds of click as signals that carry the row as what it is.
template <typename Row, std::derived_from<ListItemBase> Base = ListItemBase>
class SignallingRow : public Base {
public:
    using Base::Base;

    Signal<Row&> onClick;
    Signal<Row&> onLongClick;

protected:
    void onClickHandler() override { onClick.dispatch(static_cast<Row&>(*this)); }
    void onLongClickHandler() override { onLongClick.dispatch(static_cast<Row&>(*this)); }
};

class ListItem final : public SignallingRow<ListItem> {
public:
    using SignallingRow::SignallingRow;
};

} // namespace tavio

#pragma once

#include "toolkit/Widget.h"

namespace tavio {

/// Shows one of its children at a time, and remembers the way there.
class ViewStack : public Widget {
public:
    using Widget::Widget;

    /// The indexes of the children shown so far. The last is the one shown now.
    const std::vector<std::size_t>& get_history() const { return _history; }

    Widget& get_current() const { return *get_children().at(_history.back()); }

    /// Slides to the left, to the child of that name. Does nothing when there is none.
    void showChild(const QString& name);

    /// Slides to the right, to the child shown before. Does nothing when there is none.
    void back();

    Clock::Duration slideDuration{};

protected:
    void onCreate() override;

private:
    void slide(Widget& leaving, double direction);

    std::vector<std::size_t> _history{0};
};

} // namespace tavio

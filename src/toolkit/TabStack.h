#pragma once

#include "toolkit/Box.h"
#include "toolkit/Radio.h"

namespace tavio {

/// One page of a TabStack.
class TabPage : public Widget {
public:
    explicit TabPage(Stage& stage);

    /// Stands for the page in the tab bar.
    Radio& get_tabButton() const { return _tabButton; }

private:
    friend class TabStack;

    /// The button, until the stack takes it into its bar.
    std::unique_ptr<Radio> _looseButton;
    Radio& _tabButton;
};

/// A bar of tabs over the page whose tab is selected, which at first is the first. Its pages are the TabPage
/// children that it has when it is created.
class TabStack : public VBox {
public:
    explicit TabStack(Stage& stage);

    HBox& get_tabBar() const { return _tabBar; }

    void select(int index);

    /// Moves on by a number of tabs, and stops at either end unless the tabs wrap.
    void step(int tabs);

    bool wraps = false;

protected:
    void onCreate() override;

private:
    HBox& _tabBar;
    std::vector<TabPage*> _pages;
    int _selected = 0;
};

} // namespace tavio

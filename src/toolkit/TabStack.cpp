/*
 * Gathers the pages once at creation, moves their buttons into the bar and shows one page at a
 * time. Clicks and step() both go through select, which keeps pages and buttons in agreement.
 */
#include "toolkit/TabStack.h"

#include "toolkit/Factory.h"

#include <algorithm>

namespace tavio {

TabPage::TabPage(Stage& stage)
    : Widget(stage)
    , _looseButton(make<Radio>(stage))
    , _tabButton(*_looseButton)
{
    set_width(100_pct);
    set_height(Length::rest());
}

TabStack::TabStack(Stage& stage)
    : VBox(stage)
    , _tabBar(add<HBox>(*this))
{
    _tabBar.set_width(100_pct);
}

void TabStack::onCreate()
{
    for (Widget* child : get_children()) {
        if (auto* page = dynamic_cast<TabPage*>(child)) {
            const int index = static_cast<int>(_pages.size());
            // The move empties _looseButton, while the page's _tabButton still refers to the same
            // button, now in the bar.
            _tabBar.addChild(std::move(page->_looseButton)).onPointerClick.add(this, [this, index] {
                select(index);
            });
            _pages.push_back(page);
        }
    }
    select(0);
}

void TabStack::select(int index)
{
    _selected = index;
    for (int i = 0; i < std::ssize(_pages); ++i) {
        _pages[i]->set_visible(i == index);
        _pages[i]->get_tabButton().set_selected(i == index);
    }
}

void TabStack::step(int tabs)
{
    const int count = static_cast<int>(_pages.size());
    // With three pages and the first selected, step(-1) wraps to (-1 + 3) % 3 = 2, or stays at 0
    // without wrapping. Adding count makes up for C++'s negative remainders.
    if (count > 0)
        select(wraps ? ((_selected + tabs) % count + count) % count
                     : std::clamp(_selected + tabs, 0, count - 1));
}

} // namespace tavio

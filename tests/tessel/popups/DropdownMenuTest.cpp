/*
 * Opens the dropdown over the view screen and checks the order of events when an entry or the
 * space beside it is tapped. The menu leaves first, the view screen is entered again, and then the
 * action of the entry is dispatched. That order matters because an action may open a popup of its
 * own, which closing the menu afterwards would take away.
 */
#include "tessel/popups/DropdownMenu.h"

#include "support/ShellFixture.h"

namespace tavio {
namespace {

class DropdownMenuTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        showScreen(Screen::VIEW);
        // Followed after showScreen(), so the first entry into the view screen stays out of the
        // log.
        log.follow(mediator().onScreenEnter, "enter");
        intercept(mediator().view.onAssignCamera, "assign");
        intercept(mediator().view.onDisplayViewSelect, "views");
        intercept(mediator().view.onSnapshotRequest, "snapshot");
    }

    void intercept(Signal<>& action, const QString& name)
    {
        // Drops the app's own listeners, so an action is logged without its real effect.
        action.removeAll();
        log.follow(action, name);
    }

    void open() { mediator().view.onDisplayDropdown.dispatch(); }
};

TEST_F(DropdownMenuTest, AnEntryClosesTheMenuAndThenActsOnce)
{
    for (const auto& [entry, events] : {std::pair{"Cameras", "enter view, assign"},
                                        {"Views", "enter view, views"},
                                        {"Snapshot", "enter view, snapshot"}}) {
        open();
        tapText(entry);
        EXPECT_EQ(log.take(), events);
    }
}

TEST_F(DropdownMenuTest, WhatAnEntryOpensStaysOpen)
{
    // Gives the action back an effect that SetUp() removed: it opens the camera choice. One popup
    // left means the menu went and the choice stayed.
    mediator().view.onAssignCamera.add(mediator().view.onDisplayCameraSelect);
    open();
    tapText("Cameras");
    EXPECT_EQ(popupCount(), 1);
    EXPECT_TRUE(shows("Cancel"));
}

TEST_F(DropdownMenuTest, ATapBesideTheEntriesOnlyClosesIt)
{
    log.follow(mediator().onPopStack, "pop");
    for (const QPoint beside : {QPoint(100, 300), QPoint(620, 20), QPoint(451, 100)}) {
        open();
        hand.tap(beside);
        EXPECT_EQ(log.take(), "pop, enter view");
    }
}

} // namespace
} // namespace tavio

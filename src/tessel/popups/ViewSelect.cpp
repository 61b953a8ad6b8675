/*
 * Fills a popup with rows that each carry a layout, and sends the chosen row's layout out through
 * the view's onLayout signal. Four rows are resized clones of the current layout, the rest are the
 * session's saved ones. The visibility of the edit menu decides what a click means: choose a row,
 * or move the mark for erasing. An erase saves the manager and rebuilds the whole list, so
 * pointers to rows don't outlast it.
 */
#include "tessel/popups/ViewSelect.h"

#include "core/Assets.h"
#include "core/Manager.h"
#include "core/context/Mediator.h"
#include "tessel/widgets/Paging.h"
#include "toolkit/Scroll.h"

#include <algorithm>
#include <stdexcept>

namespace tavio {

using namespace props;

namespace {

// Called from the initialiser list, so that _session can be a reference: without a session the
// throw ends the construction before a handler is attached.
const Session& currentSession(const Mediator& mediator)
{
    if (!mediator.manager.connections.session)
        throw std::runtime_error("There is no session to choose a layout for");
    return *mediator.manager.connections.session;
}

QString sizeText(const ViewLayout& layout)
{
    return QString("%1 x %2").arg(layout.width).arg(layout.height);
}

} // namespace

ViewSelectBase::ViewSelectBase(Stage& stage, Mediator& mediator)
    : Popup(stage, mediator)
{
    // clang-format off
    add<VBox>(*this, PANEL_STYLE, {panelSize(LIST_PANEL_HEIGHT),
        child<HBox>({size(100_pct, TITLE_HEIGHT), align(ANCHORED, ANCHORED),
            child<DText>({title(), localeId("UI_TXT_VIEWS")}),
            child(layoutEdit_menu, {hidden(), right(10), h(100_pct), gap(10),
                child(layoutCancel_btn, {size(44, 44), icon("ic_action_cancel.png"), iconSize(32)}),
                child(layoutErase_btn, {size(44, 44), icon("ic_action_discard.png"), iconSize(32)}),
            }),
        }),
        child<Scroll>("ViewSelect", {h(REST),
            child(viewList_container, {w(100_pct)}),
        }),
        buttonRow(cancel_btn, "UI_BTN_CANCEL", add_btn, "UI_BTN_ADD_CURRENT"),
    });
    // clang-format on
}

ViewSelect::ViewSelect(Stage& stage, Mediator& mediator)
    : ViewSelectBase(stage, mediator)
    , _session(currentSession(mediator))
{
    layoutCancel_btn->onPointerClick.add(this, [this] { set_editMode(false); });
    layoutErase_btn->onPointerClick.add(this, &ViewSelect::onErase);
    cancel_btn->onPointerClick.add(this, &ViewSelect::close);
    add_btn->onPointerClick.add(this, [this, &mediator] {
        close();
        mediator.onDisplayLayoutAdd.dispatch();
    });
    populateViewList();
}

void ViewSelect::populateViewList()
{
    // The rows are about to be freed and _currentItem may point to one of them. The edit menu is
    // left as it is, so after an erase it stays up with nothing marked.
    _currentItem = nullptr;
    viewList_container->freeChildren();
    initViewButton(1, 1);
    initViewButton(2, 1);
    initViewButton(2, 2);
    initViewButton(3, 2);
    for (const auto& [name, layout] : _session.info->get_layouts()) {
        ViewListItem& item = addRow(name + " (" + sizeText(*layout) + ")", "ic_action_person.png", layout);
        item.onClick.add(this, &ViewSelect::onLayoutSelect);
        item.onLongClick.add(this, &ViewSelect::onLayoutEdit);
    }
}

void ViewSelect::initViewButton(int width, int height)
{
    // The new size opens on the page that holds the first camera now in view.
    const std::shared_ptr<ViewLayout> layout = mediator.view.currentLayout->clone();
    // The size is set on a clone, so the layout on screen stays as it is until a row is chosen.
    layout->width = width;
    layout->height = height;
    // The search starts one before the offset so that the cell at the offset is itself a
    // candidate: offset 4 searches on from 3. A negative result is raised to index 0.
    turnToPageOf(*layout, std::max(0, layout->getNextIndexFromSession(layout->offset - 1, _session)));

    const QString picture = QString("ic_action_view_%1.png").arg(cellCount(*layout));
    ViewListItem& item = addRow(sizeText(*layout),
                                Assets::exists("mdpi/" + picture) ? picture : "ic_action_view_1.png", layout);
    // These rows get no long click, so they can't be marked for erasing. In edit mode a click on
    // one just ends that mode.
    item.onPointerClick.add(this, [this, &item] {
        if (get_editMode())
            set_editMode(false);
        else
            choose(item);
    });
}

// The row belongs to viewList_container. The returned reference holds only until the next
// populateViewList().
ViewListItem& ViewSelect::addRow(const QString& label, const QString& picture,
                                 std::shared_ptr<ViewLayout> layout)
{
    auto& item = add<ViewListItem>(*viewList_container, DEFAULT_STYLE,
                                   {row(), gap(10), text(label), icon(picture), iconSize(32)});
    item.viewLayout = std::move(layout);
    return item;
}

// In edit mode a click marks another row, and a click on the marked row ends the mode. After a
// long click on A, a click on B marks B, and a second click on B leaves edit mode.
void ViewSelect::onLayoutSelect(ViewListItem& item)
{
    if (!get_editMode())
        choose(item);
    else if (&item == _currentItem)
        set_editMode(false);
    else
        _currentItem = &item;
}

void ViewSelect::onLayoutEdit(ViewListItem& item)
{
    _currentItem = &item;
    set_editMode(true);
}

void ViewSelect::onErase()
{
    // The mark is null after an earlier erase. Saving and rebuilding wait for removeLayout() to
    // succeed, so a failed removal leaves file and list alone.
    if (_currentItem && _session.info->removeLayout(_currentItem->viewLayout)) {
        mediator.manager.save();
        populateViewList();
    }
}

// The item is a row of this popup, so its layout is handed over before the popup closes.
void ViewSelect::choose(const ViewListItem& item)
{
    mediator.view.onLayout.dispatch(item.viewLayout);
    close();
}

} // namespace tavio

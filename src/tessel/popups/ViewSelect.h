#pragma once

#include "tessel/popups/PopupFrame.h"
#include "tessel/widgets/ViewListItem.h"

namespace tavio {

class Session;

class ViewSelectBase : public Popup {
protected:
    ViewSelectBase(Stage& stage, Mediator& mediator);

    Field<HBox> layoutEdit_menu{"layoutEdit_menu"};
    Field<DButton> layoutCancel_btn{"layoutCancel_btn"};
    Field<DButton> layoutErase_btn{"layoutErase_btn"};
    Field<VBox> viewList_container{"viewList_container"};
    Field<DButton> cancel_btn{"cancel_btn"};
    Field<DButton> add_btn{"add_btn"};
};

/// Offers the four grid sizes and the server's saved layouts. A long click on a saved one leads to erasing
/// it.
class ViewSelect final : public ViewSelectBase {
public:
    /// Throws when there is no current session.
    ViewSelect(Stage& stage, Mediator& mediator);

private:
    bool get_editMode() const { return layoutEdit_menu->get_visible(); }
    void set_editMode(bool editMode) { layoutEdit_menu->set_visible(editMode); }

    void populateViewList();
    void initViewButton(int width, int height);
    ViewListItem& addRow(const QString& label, const QString& picture, std::shared_ptr<ViewLayout> layout);

    void onLayoutSelect(ViewListItem& item);
    void onLayoutEdit(ViewListItem& item);
    void onErase();
    void choose(const ViewListItem& item);

    const Session& _session;

    /// The saved layout that is marked for erasing, or null.
    ViewListItem* _currentItem = nullptr;
};

} // namespace tavio

#pragma once

#include "core/ConfirmationContext.h"
#include "core/share/Screenshot.h"
#include "core/share/Share.h"
#include "tessel/popups/PopupFrame.h"

#include <vector>

namespace tavio {

class Manager;

class ShareSelectBase : public Popup {
protected:
    ShareSelectBase(Stage& stage, Mediator& mediator);

    Field<VBox> shareMethod_container{"shareMethod_container"};
    Field<DButton> gallery_btn{"gallery_btn"};
    Field<DButton> dropbox_btn{"dropbox_btn"};
    Field<Checkbox> use_as_default_cb{"use_as_default_cb"};
    Field<DButton> close_btn{"close_btn"};
};

/// Sends a snapshot to each target that is tapped, and can make those the default.
class ShareSelect final : public ShareSelectBase {
public:
    ShareSelect(Stage& stage, Mediator& mediator, Screenshot screenshot);

private:
    void onGalleryShare();
    void onDropboxShare();
    void onDropboxAccountResponse(ConfirmationResponse response);
    void onClose();

    void authorize();
    void select(const Share& target);

    /// An upload may answer after the dialog has closed, so this touches nothing of the dialog's.
    Share::Completion onShared() const;

    Manager& _manager;
    Screenshot _screenshot;
    std::vector<int> _selectedShares;
};

} // namespace tavio

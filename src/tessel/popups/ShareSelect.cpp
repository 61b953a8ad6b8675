/*
 * Offers a screenshot to the gallery or to Dropbox and remembers which targets were tapped. A
 * Dropbox tap either asks whether to use the account already signed in or goes straight to
 * authorization. The pop-up stays open after a tap, so both targets can be used. Closing stores
 * the tapped targets as defaults if the checkbox is set.
 */
#include "tessel/popups/ShareSelect.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"
#include "tessel/skins/Palette.h"

#include <algorithm>

namespace tavio {

using namespace props;

namespace {

constexpr double TILE = 124;
constexpr double CAPTION_HEIGHT = 24;

// clang-format off
Setting<Widget> tile(Field<DButton>& button, const QString& picture, double pictureSize, const QString& caption)
{
    // The button fills the whole tile and the caption lies over its lower edge. The padding leaves
    // 124 - 24 = 100 units above the caption, room for a 96-unit icon. The caption takes no input,
    // so a click on it is left to the button.
    const auto aboveCaption = [](Widget& widget) { widget.set_padding({0, 0, 0, CAPTION_HEIGHT}); };
    return child<Widget>({size(TILE, TILE), fill(palette::BUTTON),
        child(button, "Default,TitleBar,TitleBar-Icon", {fullSize(), aboveCaption, icon(picture),
                                                         iconSize(pictureSize)}),
        child<HBox>({size(100_pct, CAPTION_HEIGHT), bottom(0), skin("Overlay"), noInput(),
            child<Text>("Caption", {text(caption)}),
        }),
    });
}
// clang-format on

} // namespace

ShareSelectBase::ShareSelectBase(Stage& stage, Mediator& mediator)
    : Popup(stage, mediator)
{
    // clang-format off
    add<VBox>(*this, PANEL_STYLE, {panelSize(CONTENT),
        child<DText>({title(), localeId("UI_TXT_SHARE_OPTIONS")}),
        child(shareMethod_container, {
            child<HBox>({gap(16),
                tile(gallery_btn, "ic_action_snapshot.png", 96, "Gallery"),
                tile(dropbox_btn, "dropbox-vertical-white.png", 96, "Dropbox"),
            }),
        }),
        child(use_as_default_cb, {row(), h(56), text("Do not ask again")}),
        buttonRow(close_btn, "UI_BTN_CLOSE"),
    });
    // clang-format on
}

ShareSelect::ShareSelect(Stage& stage, Mediator& mediator, Screenshot screenshot)
    : ShareSelectBase(stage, mediator)
    , _manager(mediator.manager)
    , _screenshot(std::move(screenshot))
{
    gallery_btn->onPointerClick.add(this, &ShareSelect::onGalleryShare);
    dropbox_btn->onPointerClick.add(this, &ShareSelect::onDropboxShare);
    close_btn->onPointerClick.add(this, &ShareSelect::onClose);
}

void ShareSelect::onGalleryShare()
{
    _manager.shares.gallery.shareScreenshot(_screenshot, onShared());
    select(_manager.shares.gallery);
}

void ShareSelect::onDropboxShare()
{
    if (const auto account = _manager.shares.dropbox.account; account && account->isAuthorized()) {
        // A missing name or email becomes an empty line in the message. The third text gives the
        // dialog its alternate button, which leads to signing in anew.
        const auto question = std::make_shared<ConfirmationContext>(
            "Use Account?", account->name.value_or("") + u'\n' + account->email.value_or(""),
            "UI_TXT_SIGN_IN_TO_ANOTHER");
        // The response comes with a later click in the dialog, so this method goes on to select()
        // before there is an answer.
        question->onResponse.addOnce(this, &ShareSelect::onDropboxAccountResponse);
        mediator.onDisplayConfirmDialog.dispatch(question);
    } else {
        authorize();
    }
    select(_manager.shares.dropbox);
}

void ShareSelect::onDropboxAccountResponse(ConfirmationResponse response)
{
    // OKAY uploads with the present account and ALTERNATE starts a new authorization. CANCEL
    // matches neither branch, so nothing is sent.
    if (response == ConfirmationResponse::OKAY)
        _manager.shares.dropbox.upload(_screenshot.name, _screenshot.bytes, onShared());
    else if (response == ConfirmationResponse::ALTERNATE)
        authorize();
}

/// The app may be stopped while the browser is in front, so the store gets all that the return needs.
void ShareSelect::authorize()
{
    // The screenshot is queued with the authorization instead of being uploaded here.
    _manager.shares.dropbox.authorize({})->queue({_screenshot.name, _screenshot.bytes});
    const Session* session = _manager.connections.session;
    // Keeps the current session's info as the place to return to, or null without a session.
    // save() has to come after this, or the stored state would lack it.
    _manager.servers.goto_ = session ? session->info : nullptr;
    _manager.save();
}

Share::Completion ShareSelect::onShared() const
{
    // Captures the manager and not the dialog. The result flag is ignored, so goto_ is cleared
    // after a failed share too.
    return [&manager = _manager](bool) {
        manager.servers.goto_ = nullptr;
        manager.save();
    };
}

void ShareSelect::select(const Share& target)
{
    const auto& shares = _manager.shares.shares;
    // A share's id is its position in the manager's list, found by address: the third share has id
    // 2. These ids are saved as defaults, so reordering that list would change what stored ids
    // refer to.
    const int id = static_cast<int>(std::ranges::find(shares, &target) - shares.begin());
    // Tapping the same target twice keeps a single id, in the order of the first taps.
    if (std::ranges::count(_selectedShares, id) == 0)
        _selectedShares.push_back(id);
}

void ShareSelect::onClose()
{
    // The stored defaults are replaced, not extended. With the box set and no target tapped, the
    // list saved is empty.
    if (use_as_default_cb->get_selected()) {
        _manager.shares.defaultShares = _selectedShares;
        _manager.save();
    }
    close();
}

} // namespace tavio

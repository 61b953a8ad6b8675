/*
 * Connects the camera controls on a screen with the view's signals and with the camera's server.
 * The derived screen places the two overlays in its tree, calls setupControls() once the fields
 * are bound, and names the cell to act on through targetCell(). Pad presses go to that cell, while
 * play, pause and date choices travel through the mediator. Capability queries and frame steps are
 * sent as requests, whose replies come back to methods here and change the visible controls or the
 * archive time.
 */
#include "tessel/screens/CameraScreen.h"

#include "base/Json.h"
#include "base/NumberUtils.h"
#include "core/Manager.h"
#include "core/context/Mediator.h"
#include "toolkit/Props.h"

#include <cmath>

namespace tavio {

using namespace props;

namespace {

/// Only later servers can step from frame to frame.
constexpr auto LAST_VERSION_WITHOUT_STEP = "2.4.0.11577";

} // namespace

// clang-format off

Setting<Widget> CameraScreen::ptzPad()
{
    // The three groups cover the same area, so one can be hidden for a missing capability without
    // moving the others. The pad as a whole starts hidden and waits for the screen to show it.
    constexpr auto PTZ = "Default,Ptz,Ptz-Icon";
    return child(liveContent, {fullSize(), hidden(),
        child(panControls, {fullSize(), align(ANCHORED, MIDDLE),
            child(ptzLeft_btn, PTZ, {icon("left.png"), left(0)}),
            child(ptzRight_btn, PTZ, {icon("right.png"), right(0)}),
        }),
        child(tiltControls, {fullSize(), align(CENTER, ANCHORED),
            child(ptzUp_btn, PTZ, {icon("up.png"), top(0)}),
            child(ptzDown_btn, PTZ, {icon("down.png"), bottom(0)}),
        }),
        child(zoomControls, {fullSize(),
            child(ptzIn_btn, PTZ, {icon("zoom-in.png")}),
            child(ptzOut_btn, PTZ, {icon("zoom-out.png")}),
        }),
    });
}

// StepButton is the class of button to create. The fields are of type Field<Button> and are bound
// by a setting, so they can refer to a derived button too. As the template is defined in this
// file, a type used from another one needs an explicit instantiation below.
template <std::derived_from<Button> StepButton>
Setting<Widget> CameraScreen::archiveOverlay(const Setting<Widget>& navigationBar)
{
    // The buttons leave the middle half free: a cell's error strip runs at the same height.
    const auto step = [](Field<Button>& field, const char* label, const Setting<Widget>& edge) {
        return child<StepButton>("Default,Archive-Step", {text(label), edge, bottom(48), maxW(25_pct),
                                                          [&field](Button& button) { field.bind(button); }});
    };
    return child(archiveContent, {fullSize(), hidden(),
        step(archiveLeft_btn, "<", left(0)),
        step(archiveRight_btn, ">", right(0)),
        navigationBar,
    });
}

// clang-format on

template Setting<Widget> CameraScreen::archiveOverlay<Button>(const Setting<Widget>&);
template Setting<Widget> CameraScreen::archiveOverlay<DButton>(const Setting<Widget>&);

// The tree must have been built before this, as the button fields are dereferenced here. The
// listeners hold references to the bar and the badge, so both must live as long as the wiring
// does.
void CameraScreen::setupControls(NavigationMenu& navigationBar, DateTimeDisplay& badge)
{
    setupPtzPad();
    archiveLeft_btn->onPointerClick.add(this, [this] { archiveSeek(false); });
    archiveRight_btn->onPointerClick.add(this, [this] { archiveSeek(true); });
    setupArchiveBar(navigationBar);
    setupBadge(badge);
}

void CameraScreen::setupPtzPad()
{
    // Fixes the direction at wiring time, so that one handler serves both buttons of an axis. The
    // release handler is the same for all of them, as it stops whatever movement the cell has
    // under way.
    const auto wire = [this](DButton& button, void (CameraScreen::*onDown)(int), int direction) {
        button.onPress.add(this, std::bind_front(onDown, this, direction));
        button.onRelease.add(this, &CameraScreen::onPtzUp);
    };
    wire(*ptzLeft_btn, &CameraScreen::onPanDown, -1);
    wire(*ptzRight_btn, &CameraScreen::onPanDown, 1);
    wire(*ptzUp_btn, &CameraScreen::onTiltDown, 1);
    wire(*ptzDown_btn, &CameraScreen::onTiltDown, -1);
    // Right, up and zooming out count as 1; left, down and zooming in count as -1.
    wire(*ptzOut_btn, &CameraScreen::onZoomDown, 1);
    wire(*ptzIn_btn, &CameraScreen::onZoomDown, -1);
}

void CameraScreen::setupArchiveBar(NavigationMenu& bar)
{
    ViewContext& view = get_mediator().view;
    // The bar shows the state that the view's signals announce, whoever caused it. Its own buttons
    // only dispatch such a signal, and the isArchivePlaying checks keep a repeated click from
    // announcing the same state twice.
    view.onArchivePlay.add(this, [&bar] { bar.set_isPlaying(true); });
    view.onArchiveStop.add(this, [&bar] { bar.set_isPlaying(false); });
    bar.onPlay.add(this, [&view] {
        if (!view.isArchivePlaying)
            view.onArchivePlay.dispatch();
    });
    bar.onPause.add(this, [&view] {
        if (view.isArchivePlaying)
            view.onArchiveStop.dispatch();
    });
    bar.onNavigate.add(view.onArchiveJump);
}

void CameraScreen::setupBadge(DateTimeDisplay& badge)
{
    Mediator& mediator = get_mediator();
    mediator.view.onUpdateTime.add(&badge, &DateTimeDisplay::set_date);
    mediator.view.onPlaybackModeChange.add(&badge, &DateTimeDisplay::set_mode);
    // The signals report only later changes, so the present setting has to be applied by hand as
    // well. The same goes for the date format below.
    badge.set_time24(mediator.manager.settings.time24);
    mediator.setting.onTime24Set.add(&badge, &DateTimeDisplay::setTime24);
    badge.set_dateFormat(mediator.manager.settings.dateFormat);
    mediator.setting.onDateFormatSet.add(&badge, &DateTimeDisplay::setDateFormat);
    badge.onPointerClick.add(this, &CameraScreen::requestArchiveDate);
}

void CameraScreen::requestArchiveDate()
{
    Mediator& mediator = get_mediator();
    // The listener is in place before the selector is asked for, and takes a single answer. The
    // selector is given the view's archive time first, so that it can start from there.
    mediator.archive.onTimeSelected.addOnce(this, [&view = mediator.view](Date date) {
        view.onRequestMode.dispatch(CameraStreamMode::ARCHIVE);
        view.onSetArchiveTime.dispatch(date);
    });
    mediator.time.onDateUpdated.dispatch(mediator.view.archiveTime);
    mediator.archive.onDisplayTimeSelect.dispatch();
}

// The camera must not be null, which callers have to check. What is already known is shown at
// once, and the reply to the request may correct it later.
void CameraScreen::showControlsFor(const std::shared_ptr<Camera>& camera)
{
    updateArchiveStep(*camera);
    updatePtzControls(camera->get_capabilities());
    requestPtzCapabilities(camera);
}

// Switches only the groups inside the pad. Whether any of them can be seen also depends on
// liveContent, which follows the playback mode.
void CameraScreen::updatePtzControls(const CameraCapabilities& capabilities)
{
    panControls->set_visible(capabilities.has({CameraCapabilityFlag::PAN}));
    tiltControls->set_visible(capabilities.has({CameraCapabilityFlag::TILT}));
    zoomControls->set_visible(capabilities.has({CameraCapabilityFlag::ZOOM}));
}

// The bound shared pointer keeps the camera alive until the reply arrives and tells the handler
// whose capabilities it carries.
void CameraScreen::requestPtzCapabilities(const std::shared_ptr<Camera>& camera)
{
    camera->send(get_mediator().manager.commands,
                 "/ptz-control.dyn?device=" + camera->get_urlDeviceId() + ";command=caps", this,
                 std::bind_front(&CameraScreen::onPtzCapabilities, this, camera));
}

void CameraScreen::onPtzCapabilities(const std::shared_ptr<Camera>& camera, const HttpSocketRequest& reply)
{
    if (!get_mediator().manager.settings.ptz) {
        updatePtzControls(CameraCapabilities());
    } else if (const auto json = parseJson(reply.data)) {
        // The flags are stored on the camera that was asked, even if the user has moved on since.
        // The pad changes only if the target cell still shows that camera; otherwise a late reply
        // would put one camera's controls over another's picture.
        camera->get_capabilities().set_flag(
            NumberUtils::leadingInteger(jsonText((*json)[u"reply"]).value_or("")));
        if (camera == targetCell().get_camera())
            updatePtzControls(camera->get_capabilities());
    }
}

void CameraScreen::updateArchiveStep(const Camera& camera)
{
    // The comparison is strict: 2.4.0.11577 itself compares as 0 and keeps the buttons hidden,
    // while 2.4.0.11578 shows them.
    const bool canStep = camera.vms.server->version.compare(ServerVersion(LAST_VERSION_WITHOUT_STEP)) > 0;
    archiveLeft_btn->set_visible(canStep);
    archiveRight_btn->set_visible(canStep);
}

void CameraScreen::archiveSeek(bool forward)
{
    const std::shared_ptr<Camera>& camera = targetCell().get_camera();
    if (!camera)
        return;
    const ViewContext& view = get_mediator().view;
    // The exact time is preferred while it is valid; otherwise the archive time goes out in
    // milliseconds. A step back from 1500 ms then ends in "&direction=bw&time=1500".
    const QString position = view.isValidExactTime
                                 ? "&exact_time=" + NumberUtils::toDecimalText(view.archiveExactTime)
                                 : "&time=" + QString::number(toMilliseconds(view.archiveTime));
    camera->send(get_mediator().manager.commands,
                 "/archive-seek-frame.dyn?device=" + camera->get_urlDeviceId()
                     + (forward ? "&direction=fw" : "&direction=bw") + position,
                 this, std::bind_front(&CameraScreen::onArchiveSeekComplete, this));
}

// Unreadable JSON or a missing field is passed on as empty text. Only a finite number is
// dispatched, so a reply without a usable time doesn't move the archive position.
void CameraScreen::onArchiveSeekComplete(const HttpSocketRequest& reply)
{
    const auto json = parseJson(reply.data);
    const auto text = json ? jsonText((*json)[u"exact_next_frame_time"]) : std::nullopt;
    if (const double time = NumberUtils::leadingNumber(text.value_or("")); std::isfinite(time))
        get_mediator().view.onSetArchiveExactTime.dispatch(time);
}

} // namespace tavio

#pragma once

#include "broadcast/Camera.h"
#include "tessel/controls/PressAndHold.h"
#include "tessel/widgets/CameraCellBase.h"
#include "toolkit/GestureRecognizer.h"

namespace tavio {

class Manager;

/// The PTZ command that a cell has sent and not yet stopped.
enum class PTZCommand { PAN, TILT, ZOOM, NONE };

/// Shows one camera. It holds the camera's shared stream exactly while it is started and has a camera.
class CameraCell final : public CameraCellBase {
public:
    static constexpr auto SWIPE_TIMEOUT = 300ms;

    explicit CameraCell(Stage& stage);

    /// Needed before the first camera.
    void set_manager(Manager& manager);

    const std::shared_ptr<Camera>& get_camera() const { return _camera; }
    bool get_hasCamera() const { return _camera != nullptr; }

    /// Null clears the cell. The camera that it shows already changes nothing.
    void setCamera(std::shared_ptr<Camera> camera);
    void clearCamera();

    bool get_isPlaying() const { return _isPlaying; }
    void start();

    /// The picture stays.
    void stop();

    // The playback settings, which the cell keeps for whichever stream it holds.
    void setMode(CameraStreamMode mode);
    void setArchiveTime(Date date);
    void setArchiveExactTime(double milliseconds);
    void setArchivePlayback(bool isPlaying);

    void setTime24(bool time24) { _time24 = time24; }
    bool get_time24() const { return _time24; }

    /// The digital zoom, from 1 to 64.
    double get_scaling() const { return fit.scaling; }
    void set_scaling(double scaling);
    QPointF get_panning() const { return fit.panning; }
    void set_panning(QPointF panning);

    // A direction is -1 or 1. The camera goes on moving until `ptzCancel`.
    void ptzPan(int direction);
    void ptzTilt(int direction);
    void ptzZoom(int direction);
    void ptzCancel();

    void refresh() override;

    Signal<CameraCell&> onClick;

    /// Only while the picture is not zoomed.
    Signal<CameraCell&> onLongClick;

private:
    void takeStream();
    void releaseStream();
    void updateQualities();
    void updateFit();

    void waitSpinner();
    void removeSpinner();
    void onFrame();
    void onPicture();
    void onBadPicture();
    void onNoArchive();

    void handlePointer(const PointerEvent& event) override;
    void handleGesture(const Gesture& gesture);
    void scaleDisplay(double factor, QPointF screenPoint);

    void sendPtz(PTZCommand command, const char* name, int parameter);

    Manager* _manager = nullptr;
    Lifetime _managed;
    std::shared_ptr<Camera> _camera;
    CameraStream* _stream = nullptr;
    Lifetime _streaming;
    bool _isPlaying = false;
    bool _isWaiting = false;
    int _onNoArchiveCount = 0;
    int _badPictureCount = 0;

    CameraStreamMode _mode = CameraStreamMode::LIVE;
    Date _archiveTime;
    bool _archivePlaying = false;
    CameraStreamQuality _liveQuality = CameraStreamQuality::AUTO;
    CameraStreamQuality _archiveQuality = CameraStreamQuality::AUTO;
    bool _time24 = false;

    PTZCommand _ptzCommand = PTZCommand::NONE;
    PressAndHold _press;
    GestureRecognizer _gestures;
};

} // namespace tavio

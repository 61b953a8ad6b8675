#pragma once

#include "tessel/controls/DText.h"
#include "tessel/widgets/CameraDisplay.h"
#include "tessel/widgets/CellError.h"
#include "tessel/widgets/PictureFit.h"
#include "tessel/widgets/SliceSpinner.h"
#include "toolkit/Factory.h"

namespace tavio {

/// What a camera cell looks like: the picture, fitted and zoomed, and what lies over it.
class CameraCellBase : public Widget {
public:
    CameraDisplay& get_display() const { return *display; }

    void showBorder() { blueBorder->fadeTo(1, {300ms}); }
    void hideBorder() { blueBorder->fadeTo(0, {300ms}); }

    /// What the owner lays over the cell's top corners: the height of it, and its width at the left and at
    /// the right. The title keeps clear of it.
    QMarginsF coveredCorners;

protected:
    explicit CameraCellBase(Stage& stage);

    /// None takes the title away.
    void showTitle(const std::optional<QString>& title);

    void showError(const QString& key);
    void hideError() { error_display->set_visible(false); }

    void showSpinner() { spinner->fadeTo(1, {800ms}); }
    void hideSpinner() { spinner->fadeTo(0, {200ms}); }

    void clearPicture();

    /// Places the picture, and the title and border that follow it.
    void updateDisplay(bool isInstant = false);

    PictureFit fit;

private:
    void alignElements() override { updateDisplay(true); }
    bool isSolid() const override { return true; }
    void onRender();
    void displayView(const QRectF& picture, bool isInstant);

    Field<Widget> background{"background"};
    Field<CameraDisplay> display{"display"};
    Field<HBox> label_background{"label_background"};
    Field<DText> label{"label"};
    Field<CellError> error_display{"error_display"};
    Field<Widget> blueBorder{"blueBorder"};
    Field<SliceSpinner> spinner{"spinner"};

    bool _isBackgroundShown = true;
};

} // namespace tavio

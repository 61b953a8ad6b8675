#pragma once

#include "core/ToastHandler.h"
#include "tessel/controls/DText.h"
#include "tessel/controls/Window.h"
#include "toolkit/Factory.h"

namespace tavio {

class ToastBase : public Window {
protected:
    explicit ToastBase(Stage& stage);

    Field<VBox> toast_bg{"toast_bg"};
    Field<DText> toast_label{"toast_label"};
};

/// A message on a bar near the bottom. It fades in, waits for its handler to close, fades out and frees
/// itself.
class Toast final : public ToastBase {
public:
    Toast(Stage& stage, const QString& localeId, const LocaleVars& values, QRgb background,
          std::shared_ptr<ToastHandler> handler);

private:
    void onCreate() override;
    void onResize() override;
    void fadeOut();

    std::shared_ptr<ToastHandler> _handler;
};

} // namespace tavio

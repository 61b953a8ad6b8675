/*
 * Builds the message bar, fits it to its text and runs its life as a chain of fades, each step
 * started by the end of the one before.
 */
#include "tessel/controls/Toast.h"

#include "tessel/skins/BPaint.h"
#include "toolkit/Props.h"

#include <algorithm>

namespace tavio {

namespace {

constexpr double BAR_HEIGHT = 36;
constexpr double LEAST_BAR_WIDTH = 232;
constexpr double SCREEN_MARGIN = 8;

} // namespace

ToastBase::ToastBase(Stage& stage)
    : Window(stage)
{
    using namespace props;
    // clang-format off
    configure(*this, {
        fullSize(), align(ANCHORED, ANCHORED),
        child<HBox>({w(100_pct), bottom(64),
            child(toast_bg, {h(BAR_HEIGHT), transparent(),
                child(toast_label, {w(100_pct), align(CENTER, MIDDLE), padding(10, 6), wraps()}),
            }),
        }),
    });
    // clang-format on
}

Toast::Toast(Stage& stage, const QString& localeId, const LocaleVars& values, QRgb background,
             std::shared_ptr<ToastHandler> handler)
    : ToastBase(stage)
    , _handler(std::move(handler))
{
    toast_bg->set_skin(std::make_shared<BPaint>(background));
    // The values come first because set_localeId() fills the text at once.
    toast_label->localeVars = values;
    toast_label->set_localeId(localeId);
}

void Toast::onCreate()
{
    toast_bg->fadeTo(1, {200ms}, [this] {
        // The handler may have closed during the fade-in. That is checked before subscribing, as
        // the toast would otherwise wait for a close that has already happened.
        if (_handler->get_isClosed())
            fadeOut();
        else
            _handler->addOnce(this, &Toast::fadeOut);
    });
}

void Toast::fadeOut()
{
    toast_bg->fadeTo(0, {500ms, QEasingCurve::InExpo}, [this] { free(); });
}

/// The bar grows with its text: sideways as far as the screen allows, and then upwards.
void Toast::onResize()
{
    const QMarginsF& padding = toast_label->get_padding();
    const double textWidth = toast_label->get_label().widthOf(toast_label->get_text());
    // The margins win over the least width. On a screen 360 wide the limit is 344: a need of 100
    // gives 232, 300 stays 300, and 500 gives 344.
    const double width = std::min(std::max(LEAST_BAR_WIDTH, padding.left() + textWidth + padding.right()),
                                  get_width() - 2 * SCREEN_MARGIN);
    toast_bg->set_width(width);
    // The height is measured at the final width, since that decides where the text wraps.
    toast_bg->set_height(std::max(BAR_HEIGHT, toast_label->sizeIn({width, 0}).height()));
}

} // namespace tavio

/*
 * Builds the parts of a camera cell and lays them out around the picture. `updateDisplay` places
 * the picture first and derives the spinner, border and title from it, and it runs again when the
 * picture's dimensions change. Clearing and rendering share one flag, which decides when
 * background and picture cross-fade.
 */
#include "tessel/widgets/CameraCellBase.h"

#include "tessel/skins/Palette.h"
#include "toolkit/Props.h"

#include <algorithm>

namespace tavio {

namespace {

constexpr double SPINNER_SIZE = 32;
constexpr double BORDER_WIDTH = 2;

} // namespace

CameraCellBase::CameraCellBase(Stage& stage)
    : Widget(stage)
{
    using namespace props;
    // The border is made of four accent strips, one anchored to each side, so its middle stays
    // open.
    const auto edge = [](Length width, Length height, const Setting<Widget>& anchor) {
        return child<Widget>({size(width, height), anchor, fill(palette::ACCENT)});
    };
    set_overflow(false);
    set_childInputEnabled(false);
    // clang-format off
    configure(*this, {
        child(background, {fullSize(), fill(0x232323)}),
        child(display, {transparent()}),
        child(label_background, {hidden(), padding(2, 1), fill(palette::BLACK, 0.5),
            child(label, "Default,CameraTitle", {oneLine()}),
        }),
        child(error_display, {hidden()}),
        child(blueBorder, {hidden(), transparent(),
            edge(100_pct, BORDER_WIDTH, top(0)), edge(100_pct, BORDER_WIDTH, bottom(0)),
            edge(BORDER_WIDTH, 100_pct, left(0)), edge(BORDER_WIDTH, 100_pct, right(0)),
        }),
        child(spinner, {hidden(), transparent(), size(SPINNER_SIZE, SPINNER_SIZE)}),
    });
    // clang-format on
    display->onRender.add(this, &CameraCellBase::onRender);
    display->onDimensionChange.add(this, [this] { updateDisplay(); });
}

void CameraCellBase::showTitle(const std::optional<QString>& title)
{
    // No title hides the label's box, whereas an empty title would still show it.
    label->set_text(title.value_or(""));
    label_background->set_visible(title.has_value());
}

void CameraCellBase::showError(const QString& key)
{
    error_display->label->set_localeId(key);
    error_display->set_visible(true);
}

void CameraCellBase::clearPicture()
{
    display->clear();
    // The flag starts the fade only on a change, so clearing an empty cell again does not restart
    // it.
    if (!std::exchange(_isBackgroundShown, true))
        background->fadeTo(1, {300ms});
}

void CameraCellBase::onRender()
{
    // Only the first render after a clear fades the picture in. Later frames skip this.
    if (std::exchange(_isBackgroundShown, false)) {
        background->fadeTo(0, {300ms});
        display->fadeTo(1, {200ms});
    }
}

void CameraCellBase::updateDisplay(bool isInstant)
{
    const QRectF picture = fit.place(display->get_pictureSize(), get_size());
    display->setGeometry(picture);
    placeByAnchors(*background);
    // The strip must be in place before its rectangle is read below.
    placeByAnchors(*error_display);

    // In a low cell the error strip runs through the centre, and the spinner would hide its words.
    QRectF centre(get_rect().center() - QPointF(SPINNER_SIZE, SPINNER_SIZE) / 2, spinner->sizeIn({}));
    const QRectF strip = error_display->mapRectToParent(error_display->get_rect());
    // Centres the spinner in the space under the strip: in a cell 100 high with the strip ending
    // at 60, its top is (60 + 100 - 32) / 2 = 64.
    if (error_display->get_visible() && strip.intersects(centre))
        centre.moveTop((strip.bottom() + get_height() - SPINNER_SIZE) / 2);
    spinner->setGeometry(centre);

    // A zoomed picture can be larger than the cell, so the border follows its visible part, or the
    // whole cell when there is no picture.
    const QRectF framed = display->hasPicture() ? picture & get_rect() : get_rect();
    blueBorder->setGeometry(framed);
    displayView(framed, isInstant);
}

/// The title stands on the picture's top left corner, in the bar above it when that has room.
void CameraCellBase::displayView(const QRectF& picture, bool isInstant)
{
    // With a label 20 high, a picture starting at 30 puts the title at 10, and one starting at 10
    // puts it at 0, over the picture.
    const double top = std::max(picture.top() - label_background->sizeIn(get_size()).height(), 0.0);
    // The covered corners matter only when the title sits high enough to run into them. They then
    // push it right and narrow it.
    const QMarginsF covered = top < coveredCorners.top() ? coveredCorners : QMarginsF();
    const double left = std::max(picture.left(), covered.left());
    label_background->setGeometry({{}, label_background->sizeIn({get_width() - covered.right() - left, 0})});
    label_background->slideTo({left, top}, {isInstant ? 0ms : 200ms});
}

} // namespace tavio

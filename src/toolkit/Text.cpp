/*
 * Keeps the text's own format apart from a highlight that overrides it.
 */
#include "toolkit/Text.h"

namespace tavio {

Text::Text(Stage& stage)
    : HBox(stage)
    , _label(addChild(std::make_unique<Label>(stage)))
{
    set_align(Qt::Horizontal, Align::START);
    set_align(Qt::Vertical, Align::START);
}

void Text::set_format(const TextFormat& format)
{
    _format = format;
    // Under a highlight the new format is only stored, and shows once the highlight is cleared.
    applyFormat(_highlight.value_or(_format));
}

void Text::set_highlight(const std::optional<TextFormat>& format)
{
    _highlight = format;
    applyFormat(_highlight.value_or(_format));
}

} // namespace tavio

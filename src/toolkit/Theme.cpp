/*
 * Finds styles by widget type and name, and skins by name. Unknown styles are skipped, but an
 * unknown skin throws.
 */
#include "toolkit/Theme.h"

#include <QStringList>

#include <stdexcept>

namespace tavio {

void Theme::applyStyles(std::type_index kind, Widget& widget, const QString& names) const
{
    const auto styles = _styles.find(kind);
    if (styles == _styles.end())
        return;
    // Styles run from left to right, so a later one can override an earlier one. Spaces around
    // commas count as part of the name.
    for (const QString& name : names.split(u',')) {
        if (const auto style = styles->second.find(name); style != styles->second.end())
            style->second(widget);
    }
}

std::shared_ptr<Skin> Theme::makeSkin(const QString& name) const
{
    const auto factory = _skins.find(name);
    if (factory == _skins.end())
        throw std::invalid_argument("No skin: " + name.toStdString());
    return factory->second();
}

} // namespace tavio

#pragma once

#include "toolkit/Skin.h"

#include <QString>

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace tavio {

class Widget;

/// Sets something on a widget of kind W. A setting for a base class serves its subclasses too.
template <typename W>
using Setting = std::function<void(W&)>;

template <typename W>
using Settings = std::vector<Setting<W>>;

template <typename W>
void configure(W& widget, const std::type_identity_t<Settings<W>>& settings)
{
    for (const auto& setting : settings)
        setting(widget);
}

/// The named styles of each kind of widget, and the named skins.
class Theme {
public:
    template <typename W>
    void defineStyle(const QString& name, Settings<W> settings)
    {
        _styles[typeid(W)][name] = [settings = std::move(settings)](Widget& widget) {
            configure(static_cast<W&>(widget), settings);
        };
    }

    /// Applies the styles that a comma-separated list names, in order. Only those of kind W count, not those
    /// of its bases. A name that the kind lacks is skipped.
    template <typename W>
    void applyStyles(W& widget, const QString& names) const
    {
        applyStyles(typeid(W), widget, names);
    }

    template <std::derived_from<Skin> S>
    void defineSkin(const QString& name, S model)
    {
        _skins[name] = [model = std::move(model)] { return std::make_shared<S>(model); };
    }

    /// A new skin at every call. Throws when the name is unknown.
    std::shared_ptr<Skin> makeSkin(const QString& name) const;

private:
    void applyStyles(std::type_index kind, Widget& widget, const QString& names) const;

    std::map<std::type_index, std::map<QString, Setting<Widget>>> _styles;
    std::map<QString, std::function<std::shared_ptr<Skin>()>> _skins;
};

} // namespace tavio

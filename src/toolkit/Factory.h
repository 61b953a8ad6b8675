#pragma once

#include "toolkit/Stage.h"
#include "toolkit/Theme.h"
#include "toolkit/Widget.h"

#include <memory>

namespace tavio {

inline constexpr const char* DEFAULT_STYLE = "Default";

/// Makes a widget: constructs it, applies the named styles of its kind and then the settings, which therefore
/// win over them, and completes its creation.
template <std::derived_from<Widget> W, typename... Arguments>
std::unique_ptr<W> make(Stage& stage, const char* styles = DEFAULT_STYLE, const Settings<W>& settings = {},
                        Arguments&&... arguments)
{
    auto widget = std::make_unique<W>(stage, std::forward<Arguments>(arguments)...);
    stage.theme.applyStyles(*widget, styles);
    configure(*widget, settings);
    widget->create();
    return widget;
}

/// Makes a widget as the last child of another.
template <std::derived_from<Widget> W>
W& add(Widget& parent, const char* styles = DEFAULT_STYLE, const Settings<W>& settings = {})
{
    return parent.addChild(make<W>(parent.get_stage(), styles, settings));
}

/// A widget of a tree that the tree's owner keeps hold of. The widget bears the field's name.
template <typename W>
class Field {
public:
    explicit Field(const char* name)
        : _name(name)
    {
    }

    void bind(W& widget)
    {
        widget.set_name(_name);
        _widget = &widget;
    }

    W* operator->() const { return _widget; }
    W& operator*() const { return *_widget; }

private:
    const char* _name;
    W* _widget = nullptr;
};

namespace props {

// A child is one more setting of its parent, so that a tree can be written as it nests.

template <typename W>
Setting<Widget> child(const char* styles, Settings<W> settings = {})
{
    return [styles, settings = std::move(settings)](Widget& parent) { add<W>(parent, styles, settings); };
}

template <typename W>
Setting<Widget> child(Settings<W> settings)
{
    return child<W>(DEFAULT_STYLE, std::move(settings));
}

template <typename W>
Setting<Widget> child(Field<W>& field, const char* styles, std::type_identity_t<Settings<W>> settings = {})
{
    return [&field, styles, settings = std::move(settings)](Widget& parent) {
        field.bind(add<W>(parent, styles, settings));
    };
}

template <typename W>
Setting<Widget> child(Field<W>& field, std::type_identity_t<Settings<W>> settings = {})
{
    return child(field, DEFAULT_STYLE, std::move(settings));
}

} // namespace props

} // namespace tavio

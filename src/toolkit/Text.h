#pragma once

#include "toolkit/Box.h"
#include "toolkit/Label.h"

#include <optional>

namespace tavio {

/// A box that holds one label. Unless it is given a size, it is as large as its text.
class Text : public HBox {
public:
    explicit Text(Stage& stage);

    virtual QString get_text() const { return _label.get_text(); }
    virtual void set_text(const QString& text) { _label.set_text(text); }

    const TextFormat& get_format() const { return _format; }
    void set_format(const TextFormat& format);

    /// While there is one, the text is drawn in this format instead of its own.
    void set_highlight(const std::optional<TextFormat>& format);

    Label& get_label() const { return _label; }

    bool canShrink() const override { return get_placement(Qt::Horizontal).size.is(Length::Kind::CONTENT); }

protected:
    virtual void applyFormat(const TextFormat& format) { _label.set_format(format); }

private:
    Label& _label;
    TextFormat _format;
    std::optional<TextFormat> _highlight;
};

} // namespace tavio

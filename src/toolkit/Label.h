#pragma once

#include "toolkit/Widget.h"

#include <QFont>
#include <QStaticText>

#include <optional>
#include <vector>

namespace tavio {

struct TextFormat {
    QString face; ///< Path of an embedded font. Empty for the system's.
    int size = 12;
    QRgb color = 0x000000;
    bool wraps = false;
    bool isMultiline = true;

    QFont font() const;

    bool operator==(const TextFormat&) const = default;
};

/// The letters of a Text. They are plain text, never markup, and what does not fit ends in an ellipsis.
class Label final : public Widget {
public:
    /// The space on either side of the letters.
    static constexpr double GUTTER = 2;

    using Widget::Widget;

    const QString& get_text() const { return _text; }
    void set_text(const QString& text);

    const TextFormat& get_format() const { return _format; }
    void set_format(const TextFormat& format);

    /// The text as it is drawn at the present size.
    QString get_shownText() const;

    /// The width that another text would take.
    double widthOf(const QString& text) const;

    bool canShrink() const override { return true; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    QSizeF contentSize(double maxWidth) const override;
    void onResize() override { _glyphs.reset(); }

private:
    void changed();
    QStringList lines() const;
    const std::vector<double>& lineWidths() const;
    QStaticText layOut(const QString& text, double wrapWidth) const;

    QString _text;
    TextFormat _format;

    /// Measuring shapes the text anew, which costs more than anything else that a label does.
    mutable std::optional<std::vector<double>> _lineWidths;
    mutable std::optional<QSizeF> _naturalSize;
    std::optional<QStaticText> _glyphs;
};

} // namespace tavio

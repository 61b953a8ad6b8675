/*
 * Measures, shortens and draws plain text in one format. The layout asks contentSize() for the
 * room needed, which comes from cached line widths, and painting draws glyphs laid out for the
 * width that was then given. A change of text or format drops every cache, while a resize drops
 * the glyphs alone.
 */
#include "toolkit/Label.h"

#include "toolkit/Embedded.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavio {

namespace {

/// Layout arithmetic may hand a text a hair less than it asked for.
constexpr double TOLERANCE = 0.1;

} // namespace

QFont TextFormat::font() const
{
    QFont font = embeddedFont(face);
    font.setPixelSize(size);
    // Unhinted letters measure the same at every scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

void Label::set_text(const QString& text)
{
    // exchange() gives the old value, so setting an equal text costs no new measuring.
    if (std::exchange(_text, text) != text)
        changed();
}

void Label::set_format(const TextFormat& format)
{
    if (std::exchange(_format, format) != format)
        changed();
}

void Label::changed()
{
    _lineWidths.reset();
    _naturalSize.reset();
    _glyphs.reset();
    invalidateLayout();
    update();
}

QStringList Label::lines() const
{
    // Even an empty text gives one empty line, so lineWidths() is never empty and the label keeps
    // the height of a line.
    const QStringList all = QString(_text).replace(QChar::LineSeparator, u'\n').split(u'\n');
    return _format.isMultiline ? all : QStringList(all.join(u' '));
}

double Label::widthOf(const QString& text) const
{
    return text.isEmpty() ? 0 : QFontMetricsF(_format.font()).horizontalAdvance(text) + 2 * GUTTER;
}

const std::vector<double>& Label::lineWidths() const
{
    if (!_lineWidths) {
        _lineWidths.emplace();
        for (const QString& line : lines())
            _lineWidths->push_back(widthOf(line));
    }
    return *_lineWidths;
}

QSizeF Label::contentSize(double maxWidth) const
{
    if (!_naturalSize) {
        const std::vector<double>& widths = lineWidths();
        // Line heights are rounded up before they are multiplied: three lines of 14.3 take 45.
        _naturalSize = QSizeF(std::ranges::max(widths),
                              std::ceil(QFontMetricsF(_format.font()).height()) * std::ssize(widths));
    }

    if (_naturalSize->width() <= maxWidth + TOLERANCE)
        return *_naturalSize;
    if (!_format.wraps)
        return {maxWidth, _naturalSize->height()};
    // Only a wrapping text grows in height when it is narrowed, so it has to be laid out to be
    // measured.
    return {maxWidth, layOut(get_text(), maxWidth).size().height()};
}

QString Label::get_shownText() const
{
    QStringList shown = lines();
    if (!_format.wraps) {
        const QFontMetricsF metrics(_format.font());
        for (qsizetype index = 0; index < shown.size(); ++index) {
            // The widths include both gutters but elidedText() counts letters alone. At a width of
            // 100, a line of 120 is cut to 96.
            if (lineWidths()[index] > get_width() + TOLERANCE)
                shown[index] = metrics.elidedText(shown[index], Qt::ElideRight, get_width() - 2 * GUTTER);
        }
    }
    return shown.join(u'\n');
}

QStaticText Label::layOut(const QString& text, double wrapWidth) const
{
    QStaticText glyphs(QString(text).replace(u'\n', QChar::LineSeparator));
    glyphs.setTextFormat(Qt::PlainText);
    QTextOption option;
    option.setWrapMode(_format.wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    glyphs.setTextOption(option);
    // Twice the tolerance is added so that rounding doesn't wrap a text that just fits: a width of
    // 100 leaves 96.2 for the letters. The lower bound keeps the width positive in a very narrow
    // label.
    if (_format.wraps)
        glyphs.setTextWidth(std::max(1.0, wrapWidth - 2 * GUTTER + 2 * TOLERANCE));
    // The size that contentSize() reads depends on this font. paint() sets the same one, since
    // another would force a new layout.
    glyphs.prepare({}, _format.font());
    return glyphs;
}

QRectF Label::boundingRect() const
{
    // Accents may stand above the line.
    return get_rect().adjusted(0, -GUTTER, 0, GUTTER);
}

void Label::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!_glyphs)
        _glyphs = layOut(get_shownText(), get_width());
    painter->setFont(_format.font());
    painter->setPen(colorOf(_format.color));
    painter->drawStaticText(QPointF(GUTTER, 0), *_glyphs);
}

} // namespace tavio

/*
 * Puts a QLineEdit, wrapped in a scene proxy, where the hidden label would be, and leaves the
 * text, the cursor and the echo mode to it. Pointer events on this widget are turned into mouse
 * events for the editor, and the editor's focus changes come back through an event filter. A text
 * format goes into the editor's font and palette, and the editor's size hint becomes the content
 * size.
 */
#include "toolkit/InputText.h"

#include "toolkit/Stage.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <cmath>

namespace tavio {

namespace {

void setColor(QWidget& widget, QPalette::ColorRole role, const QColor& color)
{
    // Altering a copy and setting it back leaves the other roles as they were.
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

} // namespace

InputText::InputText(Stage& stage)
    : Text(stage)
    , _editor(new QLineEdit)
    , _proxy(new QGraphicsProxyWidget(this))
{
    get_label().set_visible(false);
    set_padding({6, 0, 6, 2});

    _editor->setFrame(false);
    _editor->setMinimumSize(1, 1);
    _editor->setAttribute(Qt::WA_NoSystemBackground);
    setColor(*_editor, QPalette::Base, Qt::transparent);
    _editor->installEventFilter(this);
    connect(_editor, &QLineEdit::returnPressed, this, [&stage] { stage.takeFocus(); });
    _proxy->setWidget(_editor);
}

QString InputText::get_text() const
{
    return _editor->text();
}

void InputText::set_text(const QString& text)
{
    _editor->setText(text);
    // setText() puts the cursor at the end, so a long text would show its tail instead of its
    // beginning.
    _editor->setCursorPosition(0);
}

bool InputText::get_isPassword() const
{
    return _editor->echoMode() == QLineEdit::Password;
}

void InputText::set_isPassword(bool isPassword)
{
    _editor->setEchoMode(isPassword ? QLineEdit::Password : QLineEdit::Normal);
}

void InputText::showPlaceholder(const QString& text, QRgb color)
{
    _editor->setPlaceholderText(text);
    setColor(*_editor, QPalette::PlaceholderText, colorOf(color));
}

void InputText::applyFormat(const TextFormat& format)
{
    _editor->setFont(format.font());
    setColor(*_editor, QPalette::Text, colorOf(format.color));
    // The new font changes the size hint that contentSize() gives.
    invalidateLayout();
}

QSizeF InputText::contentSize(double /*maxWidth*/) const
{
    return _editor->sizeHint();
}

void InputText::alignElements()
{
    const QRectF inner = get_rect() - get_padding();
    // A QWidget has a whole-number size. Rounding down keeps it inside the padding: 100.7 by 20.5
    // gives 100 by 20.
    _proxy->setGeometry({inner.topLeft(), QSizeF(std::floor(inner.width()), std::floor(inner.height()))});
}

void InputText::handlePointer(const PointerEvent& event)
{
    using enum PointerEvent::Type;
    if (event.type == DOWN) {
        // The proxy passes the focus on only to a widget that has had it before.
        _proxy->setFocus(Qt::MouseFocusReason);
        _editor->setFocus(Qt::MouseFocusReason);
        sendToEditor(event.isDoubleTap ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress,
                     event.position);
    } else if (event.type == DRAG) {
        sendToEditor(QEvent::MouseMove, event.position);
    } else if (event.type == LIFT) {
        sendToEditor(QEvent::MouseButtonRelease, event.position);
    }
}

/// The editor knows only the mouse, so a finger acts as one here.
void InputText::sendToEditor(QEvent::Type type, QPointF position)
{
    // As with a real mouse, a move names no button but has the left one held, and a release names
    // the left one but has none held. The position comes in scene coordinates, which the editor
    // doesn't share.
    QMouseEvent event(type, _proxy->mapFromScene(position), get_stage().mapToGlobal(position),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(_editor, &event);
}

bool InputText::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        onFocusChange(event->type() == QEvent::FocusIn);
    // The editor still has to handle the event itself.
    return false;
}

} // namespace tavio

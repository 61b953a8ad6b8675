#pragma once

#include "toolkit/Text.h"

#include <QEvent>

class QGraphicsProxyWidget;
class QLineEdit;

namespace tavio {

/// A one-line text field. The editing is Qt's own. Enter ends it.
class InputText : public Text {
public:
    explicit InputText(Stage& stage);

    QString get_text() const override;
    void set_text(const QString& text) override;

    /// A password is masked, cannot be copied, and is announced as one to the input method.
    bool get_isPassword() const;
    void set_isPassword(bool isPassword);

    QLineEdit& get_editor() const { return *_editor; }

    Qt::CursorShape cursorShape() const override { return Qt::IBeamCursor; }

protected:
    virtual void onFocusChange(bool /*hasFocus*/) {}

    /// Shown while the field is empty.
    void showPlaceholder(const QString& text, QRgb color);

    void applyFormat(const TextFormat& format) override;
    QSizeF contentSize(double maxWidth) const override;
    void alignElements() override;
    void handlePointer(const PointerEvent& event) override;
    bool isSolid() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sendToEditor(QEvent::Type type, QPointF position);

    QLineEdit* _editor;
    QGraphicsProxyWidget* _proxy;
};

} // namespace tavio

#pragma once

#include "core/share/Share.h"
#include "platform/SaveDialog.h"

#include <QByteArray>
#include <QString>

namespace tavio {

/// The save-file dialog. Answers true as soon as the dialog is open.
class File final : public Share {
public:
    explicit File(SaveDialog& dialog);

    void shareScreenshot(const Screenshot& screenshot, const Completion& cb) override;

    /// These two propose the name with ".png" added.
    void upload(const QString& name, const QByteArray& bytes, const Completion& cb);
    void saveImage(const QString& name, const QByteArray& bytes, const Completion& cb);

private:
    void offer(const QString& fileName, const QByteArray& bytes, const Completion& cb);

    SaveDialog& _dialog;
};

} // namespace tavio

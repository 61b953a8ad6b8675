/*
 * Offers bytes for saving and returns before the user has answered.
 */
#pragma once

#include "platform/SaveDialog.h"

#include <QObjectCleanupHandler>

namespace tavio {

class SystemSaveDialog final : public SaveDialog {
public:
    void offer(const QString& proposedName, const QByteArray& bytes) override;

private:
    // Deletes the dialogs still open when this object goes, since they have no parent.
    QObjectCleanupHandler _openDialogs;
};

} // namespace tavio

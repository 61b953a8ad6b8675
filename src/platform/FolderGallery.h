#pragma once

#include "platform/PhotoGallery.h"

#include <QString>

namespace tavio {

/// A folder of picture files, made when the first one is added.
class FolderGallery final : public PhotoGallery {
public:
    /// "Tavio" in the user's pictures folder.
    static QString defaultFolder();

    explicit FolderGallery(QString folder = defaultFolder());

    QString add(const QString& name, const QByteArray& bytes) override;

private:
    QString _folder;
};

} // namespace tavio

#pragma once

#include "platform/ObjectStore.h"

#include <QByteArray>
#include <QString>

namespace tavio {

/// The store as one CBOR file that only the user can read. It expects to be the file's only writer.
class FileStore final : public ObjectStore {
public:
    /// $XDG_DATA_HOME/tavio/KRV-0.0.1
    static QString defaultPath();

    explicit FileStore(QString path = defaultPath());

    StoreContents read() override;
    void preserve() override;
    bool isPreserving() const override { return _mustPreserve; }
    QString write(const StoreContents& contents) override;

private:
    QString _path;
    QByteArray _lastWritten;
    bool _mustPreserve = false;
};

} // namespace tavio

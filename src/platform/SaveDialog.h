#pragma once

#include <QByteArray>
#include <QString>

namespace tavio {

class SaveDialog {
public:
    virtual ~SaveDialog() = default;

    /// Lets the user choose where the bytes go, and returns at once.
    virtual void offer(const QString& proposedName, const QByteArray& bytes) = 0;
};

} // namespace tavio

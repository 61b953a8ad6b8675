#pragma once

#include <QCborMap>
#include <QString>

namespace tavio {

/// Records and secrets are written as one, so that they never part.
struct StoreContents {
    QCborMap records;

    /// The secrets that the records leave out, each sealed by Credentials.
    QCborMap credentials;
};

/// What the app keeps between runs.
class ObjectStore {
public:
    virtual ~ObjectStore() = default;

    /// Empty on a first run. Empty too for a store that cannot be read, which is then preserved, as is one
    /// that holds more than its contents.
    virtual StoreContents read() = 0;

    /// Has the next write keep what is stored now under another name.
    virtual void preserve() = 0;

    /// Whether the next write keeps what is stored now.
    virtual bool isPreserving() const = 0;

    /// Replaces the contents, all or nothing, and durably. Gives what went wrong, or the empty text.
    [[nodiscard]] virtual QString write(const StoreContents& contents) = 0;
};

} // namespace tavio

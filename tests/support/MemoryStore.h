/*
 * Keeps the store's contents in a field, where a test can set them before a `read` or look at them
 * after a `write`.
 */
#pragma once

#include "platform/ObjectStore.h"

#include <QString>

namespace tavio {

class MemoryStore final : public ObjectStore {
public:
    StoreContents read() override { return contents; }
    void preserve() override { isPreserved = true; }
    bool isPreserving() const override { return isPreserved; }

    QString write(const StoreContents& written) override
    {
        // Counted before the outcome is known: a failed write counts too, but leaves `contents` as
        // they were.
        ++writeCount;
        if (failure.isEmpty())
            contents = written;
        return failure;
    }

    StoreContents contents;
    bool isPreserved = false;
    int writeCount = 0;

    /// Set it to have every write fail.
    QString failure;
};

} // namespace tavio

#pragma once

#include "base/Lifetime.h"

#include <QHostAddress>
#include <QList>
#include <QString>

#include <functional>

namespace tavio {

/// Turns host names into the addresses that they stand for.
class Resolver {
public:
    using Completion = std::function<void(QList<QHostAddress>)>;

    virtual ~Resolver() = default;

    /// Answers from the event loop, with the addresses in the order to try, or none where the name is not
    /// known. Nothing is answered once the owner is gone.
    virtual void resolve(const QString& host, Watch owner, Completion completion) = 0;
};

} // namespace tavio

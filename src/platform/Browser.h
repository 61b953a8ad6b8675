#pragma once

#include <QString>

namespace tavio {

class Browser {
public:
    virtual ~Browser() = default;

    /// Shows a page in the user's web browser, and returns at once.
    virtual void open(const QString& url) = 0;
};

} // namespace tavio

/*
 * Implements the Browser interface with the desktop's own handler for addresses.
 */
#pragma once

#include "platform/Browser.h"

namespace tavio {

class SystemBrowser final : public Browser {
public:
    void open(const QString& url) override;
};

} // namespace tavio

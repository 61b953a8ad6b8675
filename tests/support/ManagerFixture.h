#pragma once

#include "core/Manager.h"
#include "support/StandardError.h"
#include "support/TestPlatform.h"
#include "support/Testing.h"

#include <memory>

namespace tavio {

/// What a load says on standard error when it has read the store only in part.
constexpr auto PARTLY_READ =
    "tavio: part of the store could not be read; the next save keeps it as it was, beside the new one\n";

/// A loaded Manager on a TestPlatform.
class ManagerFixture : public testing::Test, public Owner {
protected:
    ManagerFixture() { restart(); }

    /// Ends the run without saving, and starts the next. Gives what `load` answered.
    bool restart(const Replacements& with = {})
    {
        manager.reset();
        manager = std::make_unique<Manager>(device.platform(with));
        return manager->load();
    }

    TestPlatform device;
    std::unique_ptr<Manager> manager;
};

} // namespace tavio

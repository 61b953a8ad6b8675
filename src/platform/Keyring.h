#pragma once

#include "platform/SealingKey.h"

#include <optional>

namespace tavio {

/// The app's key from the system keyring, where it is put on the first run. None without a keyring, which is
/// found out at once, and none when the keyring stays locked.
///
/// This waits while the system asks the user to unlock the keyring, so call it before the UI is up.
std::optional<SealingKey> fetchKeyringKey();

} // namespace tavio

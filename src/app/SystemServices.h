#pragma once

#include "platform/AddressRace.h"
#include "platform/DescriptorBudget.h"
#include "platform/FileStore.h"
#include "platform/FolderGallery.h"
#include "platform/HostLookup.h"
#include "platform/LinuxDevice.h"
#include "platform/Platform.h"
#include "platform/QtNetwork.h"
#include "platform/SystemBrowser.h"
#include "platform/SystemClock.h"
#include "platform/SystemCredentials.h"
#include "platform/SystemSaveDialog.h"
#include "platform/ThreadedDecoder.h"
#include "platform/WebDropboxService.h"

#include <optional>

namespace tavio {

/// The real services of this device.
struct SystemServices {
    /// `dpi` takes the place of the screen's own density.
    explicit SystemServices(SingleInstance& instance, std::optional<double> dpi = std::nullopt)
        : device(instance, dpi)
    {
    }

    Platform platform()
    {
        return {clock, network, decoder, store, credentials, gallery, saveDialog, browser, dropbox, device};
    }

    // First, because it may wait for the user to unlock the keyring, and the signals must still work then.
    SystemCredentials credentials;
    SystemClock clock;
    QtNetwork tcp;
    DescriptorBudget budget{tcp, clock, tcp};
    HostLookup lookup;
    AddressRace network{budget, lookup, clock};
    ThreadedDecoder decoder;
    FileStore store;
    FolderGallery gallery;
    SystemSaveDialog saveDialog;
    SystemBrowser browser;
    WebDropboxService dropbox;
    LinuxDevice device;
};

} // namespace tavio

#pragma once

#include "platform/Platform.h"
#include "platform/ThreadedDecoder.h"
#include "support/FakeCredentials.h"
#include "support/FakeDesktop.h"
#include "support/FakeDevice.h"
#include "support/FakeDropbox.h"
#include "support/ManualClock.h"
#include "support/MemoryStore.h"
#include "support/ScriptedNetwork.h"

namespace tavio {

/// The services that take the place of a TestPlatform's own. They must outlast whatever uses them.
struct Replacements {
    Clock* clock = nullptr;
    Network* network = nullptr;
    PictureDecoder* decoder = nullptr;
    ObjectStore* store = nullptr;
    Credentials* credentials = nullptr;
    PhotoGallery* gallery = nullptr;
    SaveDialog* saveDialog = nullptr;
    Browser* browser = nullptr;
    DropboxService* dropbox = nullptr;
    Device* device = nullptr;
};

/// A device under a test's control. It outlasts the apps that run on it, so a second one is a restart:
///
///     TestPlatform device;
///     Manager manager(device.platform({.store = &fileStore}));
struct TestPlatform {
    Platform platform(const Replacements& with = {})
    {
        return {with.clock ? *with.clock : clock,
                with.network ? *with.network : network,
                with.decoder ? *with.decoder : decoder,
                with.store ? *with.store : store,
                with.credentials ? *with.credentials : credentials,
                with.gallery ? *with.gallery : gallery,
                with.saveDialog ? *with.saveDialog : saveDialog,
                with.browser ? *with.browser : browser,
                with.dropbox ? *with.dropbox : dropbox,
                with.device ? *with.device : device};
    }

    ManualClock clock;
    ScriptedNetwork network{clock};
    ThreadedDecoder decoder;
    MemoryStore store;
    FakeCredentials credentials;
    FakeGallery gallery;
    FakeSaveDialog saveDialog;
    FakeBrowser browser;
    FakeDropbox dropbox;
    FakeDevice device;
};

} // namespace tavio

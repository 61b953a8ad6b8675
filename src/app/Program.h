#pragma once

#include "app/Application.h"
#include "app/Options.h"
#include "platform/FileStore.h"
#include "platform/FolderGallery.h"
#include "platform/LinuxDevice.h"
#include "platform/QtNetwork.h"
#include "platform/SystemBrowser.h"
#include "platform/SystemClock.h"
#include "platform/SystemCredentials.h"
#include "platform/SystemSaveDialog.h"
#include "platform/ThreadedDecoder.h"
#include "platform/WebDropboxService.h"
#include "toolkit/Stage.h"

namespace tavio {

/// The program: the app in its window, on the real services of this device.
class Main : public Owner {
public:
    /// Gives the process's exit status.
    static int main(int argc, char** argv);

private:
    Main(SingleInstance& instance, const Options& options);

    int run();
    void showWindow();

    std::optional<QSize> _size;

    // First, because it may wait for the user to unlock the keyring, and the signals must still work then.
    SystemCredentials _credentials;
    SystemClock _clock;
    QtNetwork _network;
    ThreadedDecoder _decoder;
    FileStore _store;
    FolderGallery _gallery;
    SystemSaveDialog _saveDialog;
    SystemBrowser _browser;
    WebDropboxService _dropbox;
    LinuxDevice _device;

    Stage _stage;
    Application _application;
};

} // namespace tavio

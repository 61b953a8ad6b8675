#pragma once

namespace tavio {

class Browser;
class Clock;
class Credentials;
class Device;
class DropboxService;
class Network;
class ObjectStore;
class PhotoGallery;
class PictureDecoder;
class SaveDialog;

/// Everything that the device gives the app. Whoever starts the app owns the services, and keeps them for
/// longer than the app.
struct Platform {
    Clock& clock;
    Network& network;
    PictureDecoder& decoder;
    ObjectStore& store;
    Credentials& credentials;
    PhotoGallery& gallery;
    SaveDialog& saveDialog;
    Browser& browser;
    DropboxService& dropbox;
    Device& device;
};

} // namespace tavio

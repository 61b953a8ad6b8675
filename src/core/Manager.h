#pragma once

#include "core/ConnectionManager.h"
#include "core/LanguageManager.h"
#include "core/ServerInfoManager.h"
#include "core/SettingManager.h"
#include "core/StreamManager.h"
#include "core/share/ShareManager.h"
#include "core/store/StoredSecrets.h"
#include "net/RequestPool.h"
#include "platform/ObjectStore.h"
#include "platform/Platform.h"

namespace tavio {

class Mediator;

/// Owns the core services for the whole run, and is the only user of the store.
class Manager {
public:
    /// A store of another version is not read.
    static constexpr int SETTINGS_VERSION = 0;

    explicit Manager(const Platform& platform);

    /// Reads the store, then applies the settings to the streams and the texts. Tells whether there was a
    /// store of this version. A store that holds anything that is not read is kept as it was, beside the one
    /// that the next save writes.
    bool load();

    /// Whoever changes stored data calls this; nothing is written at exit. Failures are said on standard
    /// error, and in an alert the first time that their cause is met in a row: a store that cannot be written
    /// stays as it was, and so does a secret that cannot be sealed.
    void save();

    /// Empties the store, but not the services.
    void clearSettings();

    const Platform platform;
    ObjectStore& storage;

    /// Keeps every one-request client until its exchange ends: those of the sessions, and apart from them the
    /// commands that the camera screens send (turns, stops, capabilities, frame steps), which must reach a
    /// server before its logout does.
    RequestPool requests;
    RequestPool commands;

    ServerInfoManager servers;
    SettingManager settings;
    StreamManager streams;
    ConnectionManager connections;
    ShareManager shares;
    LanguageManager localization;

    /// Set by the Mediator, for as long as that lives.
    Mediator* mediator = nullptr;

private:
    /// Tells whether it took all that the store holds.
    bool loadServices(const StoreContents& stored);
    StoredSecrets::Servers loadRecords(const QCborMap& stored, Losses& losses);
    void applySettings();
    void write(const StoreContents& contents);
    void alertOnce(const char* key, QString& alerted, const QString& failure);

    StoredSecrets _secrets;

    /// The causes of the latest failures that were alerted, or the empty text since a save without them.
    QString _alertedSealFailure;
    QString _alertedWriteFailure;
};

} // namespace tavio

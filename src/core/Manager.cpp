#include "core/Manager.h"

#include <iostream>

namespace tavio {

namespace {

void reportFailedSave(const QString& reason)
{
    std::cerr << "tavio: could not save: " << qPrintable(reason) << '\n';
}

} // namespace

Manager::Manager(const Platform& platform)
    : platform(platform)
    , storage(platform.store)
    , requests({platform.network, platform.clock})
    , streams(platform.clock, platform.network)
    , connections(requests)
    , shares(*this)
    , _secrets(platform.credentials)
{
    localization.initializeDefault();
    localization.load("translation_out/_monitor.localized");
}

bool Manager::load()
{
    const StoreContents stored = storage.read();
    const bool isThisVersion = stored.records["setting_version"].toDouble(-1) == SETTINGS_VERSION;
    if (isThisVersion)
        loadServices(stored);
    else if (!stored.records.isEmpty())
        storage.preserve();
    applySettings();
    return isThisVersion;
}

void Manager::save()
{
    const auto credentials = _secrets.save(servers.infos, shares.dropbox.account);
    if (!credentials) {
        reportFailedSave("there is no keyring, and no key file can be written");
        return;
    }
    const QCborMap records{
        {"setting_version", SETTINGS_VERSION},
        {"settings", settings.save()},
        {"servers", servers.save()},
        {"shares", shares.save()},
    };
    write({records, *credentials});
}

void Manager::clearSettings()
{
    write({});
}

void Manager::loadServices(const StoreContents& stored)
{
    StoredSecrets::Servers storedServers;
    if (const QCborValue record = stored.records["settings"]; record.isMap())
        settings.load(record.toMap());
    if (const QCborValue record = stored.records["servers"]; record.isMap())
        storedServers = servers.load(record.toMap());
    shares.load(stored.records["shares"].toMap());
    _secrets.load(stored.credentials, storedServers, shares.dropbox.account);
}

void Manager::applySettings()
{
    streams.setLiveFPSLimit(settings.live.fps);
    streams.setLiveQuality(settings.live.quality);
    streams.setArchiveFPSLimit(settings.archive.fps);
    streams.setArchiveQuality(settings.archive.quality);
    localization.setLanguage(settings.language);
}

void Manager::write(const StoreContents& contents)
{
    if (const QString failure = storage.write(contents); !failure.isEmpty())
        reportFailedSave(failure);
}

} // namespace tavio

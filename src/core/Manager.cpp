#include "core/Manager.h"

#include <iostream>

namespace tavio {

namespace {

/// With a count of secrets, only those were left out.
void reportFailedSave(const QString& reason, int secretCount = 0)
{
    std::cerr << "tavio: could not save";
    if (secretCount > 0)
        std::cerr << ' ' << secretCount << (secretCount == 1 ? " password or token" : " passwords or tokens");
    std::cerr << ": " << qPrintable(reason) << '\n';
}

} // namespace

Manager::Manager(const Platform& platform)
    : platform(platform)
    , storage(platform.store)
    , requests(platform.network)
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
    const SealedSecrets secrets = _secrets.save(servers.infos, shares.dropbox.account);
    if (secrets.leftOutCount > 0)
        reportFailedSave(secrets.failure, secrets.leftOutCount);
    const QCborMap records{
        {"setting_version", SETTINGS_VERSION},
        {"settings", settings.save()},
        {"servers", servers.save()},
        {"shares", shares.save()},
    };
    write({records, secrets.stored});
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

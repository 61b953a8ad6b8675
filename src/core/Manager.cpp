/*
 * Builds the core services, fills them from the store and writes them back. `load` hands the
 * stored records and then the credentials to the services, collects what they could not take, and
 * applies the settings whatever the outcome. `save` seals the secrets first and then writes them
 * with the records in one call. Failures of both steps go to standard error and through
 * `alertOnce`.
 */
#include "core/Manager.h"

#include "core/context/Mediator.h"

#include <iostream>
#include <utility>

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
    , requests({platform.network, platform.clock})
    , commands({platform.network, platform.clock})
    , streams(platform.clock, platform.network)
    , connections(requests)
    , shares(*this)
    , _secrets(platform.credentials)
{
    localization.initializeDefault();
    // Loaded after the built-in texts, so that an entry of the file replaces the built-in one for
    // the same language and key.
    localization.load("translation_out/_monitor.localized");
}

bool Manager::load()
{
    const StoreContents stored = storage.read();
    const bool isThisVersion = stored.records["setting_version"].toDouble(-1) == SETTINGS_VERSION;
    // Without this version, only an empty store counts as whole: a first run preserves nothing,
    // while a store of another version is kept.
    const bool isWhole =
        isThisVersion ? loadServices(stored) : stored.records.isEmpty() && stored.credentials.isEmpty();
    if (!isWhole)
        storage.preserve();
    if (storage.isPreserving())
        std::cerr
            << "tavio: part of the store could not be read; the next save keeps it as it was, beside the "
               "new one\n";
    applySettings();
    return isThisVersion;
}

void Manager::save()
{
    const SealedSecrets secrets = _secrets.save(servers.infos, shares.dropbox.account);
    if (secrets.leftOutCount > 0)
        reportFailedSave(secrets.failure, secrets.leftOutCount);
    alertOnce("UI_TXT_PASSWORDS_NOT_SAVED", _alertedSealFailure, secrets.failure);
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
    // The services keep their values, so a later `save` fills the store again.
    write({});
}

bool Manager::loadServices(const StoreContents& stored)
{
    Losses losses;
    // The records come first, because the secrets are loaded into the servers and the share
    // account that they produce.
    const StoredSecrets::Servers storedServers = loadRecords(stored.records, losses);
    _secrets.load(stored.credentials, storedServers, shares.dropbox.account, losses);
    return !losses.any();
}

StoredSecrets::Servers Manager::loadRecords(const QCborMap& stored, Losses& losses)
{
    StoredRecord records(stored, losses);
    records["setting_version"]; // load() has read it.
    settings.load(records["settings"], losses);
    auto storedServers = servers.load(records["servers"], losses);
    shares.load(records["shares"], losses);
    return storedServers;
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
    const QString failure = storage.write(contents);
    if (!failure.isEmpty())
        reportFailedSave(failure);
    // Also called after a successful write: the empty text clears the remembered cause, so the
    // same fault alerts anew when it returns.
    alertOnce("UI_TXT_SAVE_FAILED", _alertedWriteFailure, failure);
}

/// An alert at every save of the same fault would only cover what the user is doing.
void Manager::alertOnce(const char* key, QString& alerted, const QString& failure)
{
    // The cause is not remembered here, so the first save with a mediator still alerts.
    if (!mediator)
        return;
    // For the failures "full", "full", "" and "full" in a row, the first and the fourth raise an
    // alert.
    const bool isNew = failure != std::exchange(alerted, failure);
    if (isNew && !failure.isEmpty())
        mediator->onAlertMessage.dispatch(key, {{"reason", failure}});
}

} // namespace tavio

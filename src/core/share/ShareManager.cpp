/*
 * Builds the three targets from the manager's platform services, relays their signals, and stores
 * the Dropbox record together with the default choices. A target's wish to save goes on to the
 * manager, and its messages go to the mediator's toast signal while there is a mediator.
 */
#include "core/share/ShareManager.h"

#include "core/Manager.h"
#include "core/context/Mediator.h"
#include "core/store/Fields.h"

#include <QCborArray>

namespace tavio {

ShareManager::ShareManager(Manager& manager)
    : manager(manager)
    , gallery(manager.platform.gallery)
    , file(manager.platform.saveDialog)
    , dropbox(manager.platform.dropbox, manager.platform.browser)
{
    dropbox.onSave.add(this, &ShareManager::onSave);
    for (Share* share : shares)
        share->onNotification.add(this, &ShareManager::onNotification);
}

QCborMap ShareManager::save() const
{
    QCborArray defaults;
    for (const int id : defaultShares)
        defaults.append(id);
    return {{"dropbox", dropbox.save()}, {"defaults", defaults}};
}

void ShareManager::load(const QCborValue& stored, Losses& losses)
{
    StoredRecord record(stored, losses);
    dropbox.load(record["dropbox"], losses);

    const QCborValue defaults = record["defaults"];
    if (!defaults.isArray()) {
        losses.add(defaults);
        return;
    }
    // Clearing only after the type check keeps the current choice when the field is missing or is
    // no list.
    defaultShares.clear();
    for (const QCborValue id : defaults.toArray()) {
        // An unusable id is skipped alone: 0, "x", 2 gives 0, 2.
        if (const auto number = readWholeNumber(id, losses))
            defaultShares.push_back(*number);
    }
}

void ShareManager::onSave()
{
    manager.save();
}

void ShareManager::onNotification(const QString& key, const LocaleVars& values)
{
    if (manager.mediator)
        manager.mediator->onToastMessage.dispatch(key, values);
}

} // namespace tavio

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

void ShareManager::load(const QCborMap& record)
{
    dropbox.load(record["dropbox"].toMap());

    const QCborValue defaults = record["defaults"];
    if (!defaults.isArray())
        return;
    defaultShares.clear();
    for (const QCborValue stored : defaults.toArray()) {
        if (const auto id = readWholeNumber(stored))
            defaultShares.push_back(*id);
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

#pragma once

#include "base/Lifetime.h"
#include "core/LocaleVars.h"
#include "core/share/Dropbox.h"
#include "core/share/File.h"
#include "core/share/Gallery.h"

#include <QCborMap>
#include <QCborValue>
#include <QString>

#include <array>
#include <vector>

namespace tavio {

class Losses;
class Manager;

/// The places that a snapshot can go to, and the user's choice among them.
class ShareManager : public Owner {
public:
    explicit ShareManager(Manager& manager);

    QCborMap save() const;

    /// A record that is not there leaves all as it is.
    void load(const QCborValue& stored, Losses& losses);

    Manager& manager;
    Gallery gallery;
    File file;
    Dropbox dropbox;

    /// A target's position is its id, here and in the store.
    const std::array<Share*, 3> shares{&dropbox, &gallery, &file};

    /// The ids of the targets that every snapshot goes to without asking. A stored id may name no target.
    std::vector<int> defaultShares;

private:
    void onSave();
    void onNotification(const QString& key, const LocaleVars& values);
};

} // namespace tavio

#pragma once

#include "demo_server/DemoServer.h"

#include <QCborMap>

#include <vector>

namespace tavio::demo {

/// The app's records for a server list of these servers, each under its title, and no other setting.
QCborMap recordsListing(const std::vector<const DemoServer*>& servers);

/// Writes records as the app's object store, and makes its folder. Passwords are in the clear.
bool writeProfile(const QString& path, const QCborMap& records);

} // namespace tavio::demo

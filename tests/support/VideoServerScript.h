#pragma once

// What a video server says, for tests that play one on a ScriptedNetwork.

#include "broadcast/Camera.h"
#include "support/ScriptedNetwork.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace tavio {

constexpr auto LOGIN_PATH = "/login.dyn";
constexpr auto LOGOUT_PATH = "/logout.dyn";
constexpr auto VERSION_PATH = "/api-json.dyn?cmd=getswversion";
constexpr auto DEVICE_TREE_PATH = "/api-json.dyn?cmd=getdevtree";
constexpr auto LIVE_FRAME_PATH = "/live-video-frame.dyn";
constexpr auto ARCHIVE_FRAME_PATH = "/archive-video-frame.dyn";

QByteArray loginAccepted(const QByteArray& wsid = "cookie");
QByteArray loginRefused();
QByteArray versionReply(const QByteArray& version = "2.5.0.1");

/// One VMS server, "VMS", whose cameras each have their title as their device id.
QByteArray deviceTreeReply(const QStringList& titles);

QByteArray unavailablePage(int status = 503);
QByteArray notAuthorizedPage(int status = 200);

/// Serves the login, the version, the device tree and the logout, on any host.
void serveVideoServer(ScriptedNetwork& network, const QStringList& cameraTitles);

/// A camera of the VMS server "VMS" on cam.local:8080, logged in with the cookie "cookie". Without a device
/// id, its title serves as one.
std::shared_ptr<Camera> makeCamera(const QString& title, const QString& deviceId = {});

} // namespace tavio

/*
 * Builds the HTTP replies of a video server and hands them to a ScriptedNetwork under the paths
 * that the header names. The device tree is JSON made from camera titles, while makeCamera builds
 * a Camera directly, without any exchange over the network.
 */
#include "support/VideoServerScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavio {

QByteArray loginAccepted(const QByteArray& wsid)
{
    return httpReply(302, {}, {"Location: /index.html", "Set-Cookie: WSID=" + wsid + "; path=/"});
}

QByteArray loginRefused()
{
    // A refusal is a redirect too: its target and the lack of a WSID cookie set it apart from a
    // login that succeeds.
    return httpReply(302, {}, {"Location: /notauthorized.html"});
}

QByteArray versionReply(const QByteArray& version)
{
    return httpReply(200, R"({"reply": ")" + version + R"("})");
}

QByteArray deviceTreeReply(const QStringList& titles)
{
    QJsonArray cameras;
    for (const QString& title : titles) {
        // The size before the append numbers the cameras from 0, so the titles A and B get the
        // camid 0 and 1.
        const QJsonObject attributes{{"camurl", "camera?device={" + title + "}"}, {"camid", cameras.size()}};
        cameras.append(QJsonObject{{"data", title}, {"attr", attributes}});
    }
    const QJsonObject vms{{"data", "VMS"}, {"children", cameras}};
    const QJsonObject site{{"children", QJsonArray{vms}}};
    return httpReply(200, QJsonDocument(QJsonObject{{"children", QJsonArray{site}}}).toJson());
}

QByteArray unavailablePage(int status)
{
    return httpReply(status, "<html><head><title>503 Service Unavailable</title></head>"
                             "<body><p>503 Service Unavailable</p></body></html>");
}

QByteArray notAuthorizedPage(int status)
{
    return httpReply(status, "<html><head><title>::Not Authorized</title></head></html>");
}

void serveVideoServer(ScriptedNetwork& network, const QStringList& cameraTitles)
{
    network.serve(LOGIN_PATH, loginAccepted());
    network.serve(VERSION_PATH, versionReply());
    network.serve(DEVICE_TREE_PATH, deviceTreeReply(cameraTitles));
    network.serve(LOGOUT_PATH, httpReply(200));
}

std::shared_ptr<Camera> makeCamera(const QString& title, const QString& deviceId)
{
    const ServerAccess server{std::make_shared<ServerInfo>("Office", "cam.local"), "cookie",
                              ServerVersion("2.5.0.1")};
    // Only a null id gives way to the title; an empty string that is not null is kept.
    return std::make_shared<Camera>(title, deviceId.isNull() ? title : deviceId, "1",
                                    VMSIdentity{"VMS", std::make_shared<ServerAccess>(server)});
}

} // namespace tavio

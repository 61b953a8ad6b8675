#include "demo_server/Profile.h"

#include <QCborArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavio::demo {

QCborMap recordsListing(const std::vector<const DemoServer*>& servers)
{
    QCborArray infos;
    for (const DemoServer* server : servers) {
        infos.append(QCborMap{{"name", server->options().title},
                              {"host", DemoServer::HOST},
                              {"port", server->port()},
                              {"username", DemoServer::USER},
                              {"password", server->options().password},
                              {"isStartup", false},
                              {"lastLayout", nullptr},
                              {"layouts", QCborArray()}});
    }
    return {{"setting_version", 0}, {"servers", QCborMap{{"goto", nullptr}, {"infos", infos}}}};
}

bool writeProfile(const QString& path, const QCborMap& records)
{
    const QByteArray bytes = QCborMap{{"records", records}}.toCborValue().toCbor();
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path())
           && file.open(QFile::WriteOnly, QFile::ReadOwner | QFile::WriteOwner)
           && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace tavio::demo

/*
 * Starts a demo server, keeps the records of the profile that it writes, and makes new profiles
 * from them. They stay in memory because a later Site or writeProfile replaces the file at the
 * same path.
 */
#include "bench/Site.h"

#include "demo_server/Profile.h"
#include "platform/FileStore.h"

#include <QCborArray>
#include <QFile>

#include <stdexcept>

namespace tavio::bench {

Site::Site(int cameras)
    : _server("tavio-demo-server", {"--port", "0", "--ready-made", "--cameras", QString::number(cameras),
                                    "--write-profile", FileStore::defaultPath()})
{
    // The profile must be complete by the server's first output, as it is read right after.
    _server.awaitOutput();
    QFile store(FileStore::defaultPath());
    store.open(QFile::ReadOnly);
    _records = QCborValue::fromCbor(store.readAll()).toMap().value("records").toMap();
}

void Site::writeProfile(Start start) const
{
    // Edits a copy, so the start chosen in one call does not carry over into the next.
    QCborValue records = _records;
    records["settings"]["live"]["fps"] = FPS_LIMIT;
    records["servers"]["infos"][0]["isStartup"] = start == Start::CONNECTED;
    if (!demo::writeProfile(FileStore::defaultPath(), records.toMap()))
        throw std::runtime_error("cannot write the profile");
}

QString Site::address() const
{
    const QCborValue video = _records.value("servers")["infos"][0];
    return video["host"].toString() + u':' + QString::number(video["port"].toInteger());
}

} // namespace tavio::bench

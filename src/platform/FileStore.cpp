/*
 * Stores two maps, records and credentials, under one CBOR root. Reading checks the bytes before
 * decoding them, and whatever it cannot account for raises a flag that makes the next write keep
 * the old file. Writing skips contents equal to those last written, a memory that `preserve`
 * clears so that the next write really happens.
 */
#include "platform/FileStore.h"

#include "platform/PrivateFile.h"

#include <QCborStreamReader>
#include <QCborValue>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace tavio {

namespace {

constexpr QLatin1String RECORDS("records");
constexpr QLatin1String CREDENTIALS("credentials");

constexpr qint64 MAX_FILE_BYTES = qint64{512} << 20;
constexpr int MAX_DEPTH = 32;

/// QCborValue reserves memory for whatever length a container claims. Walking the bytes first, which
/// reserves none, proves that the claims are true.
bool isWellFormed(const QByteArray& bytes)
{
    QCborStreamReader reader(bytes);
    for (int tags = 0; reader.isTag() && tags < MAX_DEPTH; ++tags)
        reader.next();
    // A map that is cut short fails here, and so do bytes left over after it.
    return reader.isMap() && reader.next(MAX_DEPTH) && reader.currentOffset() == bytes.size();
}

QCborMap decode(const QByteArray& bytes)
{
    if (!isWellFormed(bytes))
        return {};
    const QCborValue root = QCborValue::fromCbor(bytes);
    // An untagged root comes back as itself. One tag is taken off, and what is then no map becomes
    // an empty one.
    return root.taggedValue(root).toMap();
}

} // namespace

QString FileStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tavio/KRV-0.0.1";
}

FileStore::FileStore(QString path)
    : _path(std::move(path))
{
}

StoreContents FileStore::read()
{
    const QCborMap root = decode(readPrivateFile(_path, MAX_FILE_BYTES).value_or(QByteArray()));
    const QCborValue records = root.value(RECORDS);
    const QCborValue credentials = root.value(CREDENTIALS);
    if (!records.isMap()) {
        if (QFileInfo::exists(_path)) // A first run has nothing to keep.
            preserve();
        return {};
    }
    // Whatever else the file holds would be lost at the next write.
    const qsizetype knownCount = credentials.isUndefined() ? 1 : 2;
    // Records beside one foreign key make a size of 2 against a known count of 1, so the file is
    // preserved.
    if (root.size() != knownCount || !(credentials.isMap() || credentials.isUndefined()))
        preserve();
    return {records.toMap(), credentials.toMap()};
}

void FileStore::preserve()
{
    _mustPreserve = true;
    _lastWritten.clear();
}

QString FileStore::write(const StoreContents& contents)
{
    const QCborMap root{{RECORDS, contents.records}, {CREDENTIALS, contents.credentials}};
    QByteArray bytes = root.toCborValue().toCbor();
    if (bytes == _lastWritten)
        return {};

    // Forgotten first, so that the same contents are tried again after a failed write. The flag,
    // too, falls only after a success.
    _lastWritten.clear();
    if (const auto error = writePrivateFile(_path, bytes, _mustPreserve ? OldFile::KEEP : OldFile::DROP))
        return _path + ": " + QString::fromStdString(error.message());
    _lastWritten = std::move(bytes);
    _mustPreserve = false;
    return {};
}

} // namespace tavio

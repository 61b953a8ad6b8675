/*
 * Writes each picture to a new file, and returns an empty string or the text of the failure.
 * Adding one makes the folder if need be, makes the name safe, and then counts up until a name is
 * free.
 */
#include "platform/FolderGallery.h"

#include "platform/FileName.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>
#include <utility>

namespace tavio {

namespace {

/// "a.png", "a_2.png", "a_3.png" and so on.
QString numbered(QString name, int number)
{
    if (number == 1)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last dot counts: number 2 turns "a.b.png" into "a.b_2.png", and "a" into "a_2".
    return name.insert(dot < 0 ? name.size() : dot, "_" + QString::number(number));
}

QString failureOf(const QFile& file)
{
    return file.fileName() + ": " + file.errorString();
}

/// A short write does not say why, so the rest is written until a write fails and does.
QString fill(QFile& file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0) {
            // Taken before `remove`, which may reset the file's error.
            QString failure = failureOf(file);
            file.remove();
            return failure;
        }
        bytes = bytes.sliced(written);
    }
    return {};
}

/// QDir would not say why it could not.
QString makeFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    return error ? folder + ": " + QString::fromLocal8Bit(error.message()) : QString();
}

} // namespace

QString FolderGallery::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + "/Tavio";
}

FolderGallery::FolderGallery(QString folder)
    : _folder(std::move(folder))
{
}

QString FolderGallery::add(const QString& name, const QByteArray& bytes)
{
    if (QString failure = makeFolder(_folder); !failure.isEmpty())
        return failure;
    const QString safeName = safeFileName(name);
    for (int number = 1;; ++number) {
        QFile file(_folder + u'/' + numbered(safeName, number));
        // NewOnly fails on an existing file, so no picture is overwritten, even one that another
        // process has just made. Unbuffered lets `fill` see a full disk at the write itself.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return fill(file, bytes);
        // Only a taken name is worth the next number, since another failure could repeat for ever.
        // A dangling link takes its name although `exists` denies it.
        if (const QFileInfo obstacle(file); !obstacle.exists() && !obstacle.isSymLink())
            return failureOf(file);
    }
}

} // namespace tavio

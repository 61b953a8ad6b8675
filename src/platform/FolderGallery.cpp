#include "platform/FolderGallery.h"

#include "platform/FileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace tavio {

namespace {

/// "a.png", "a_2.png", "a_3.png" and so on.
QString numbered(QString name, int number)
{
    if (number == 1)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    return name.insert(dot < 0 ? name.size() : dot, "_" + QString::number(number));
}

bool fill(QFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    file.remove();
    return false;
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

bool FolderGallery::add(const QString& name, const QByteArray& bytes)
{
    if (!QDir().mkpath(_folder))
        return false;
    const QString safeName = safeFileName(name);
    for (int number = 1;; ++number) {
        QFile file(_folder + u'/' + numbered(safeName, number));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return fill(file, bytes);
        if (const QFileInfo obstacle(file); !obstacle.exists() && !obstacle.isSymLink())
            return false;
    }
}

} // namespace tavio

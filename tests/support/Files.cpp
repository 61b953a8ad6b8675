/*
 * Reads, writes and lists files for tests, and makes the system refuse writes or new descriptors
 * by lowering limits of the whole process until an object's destructor restores them.
 */
#include "support/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace tavio {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

QString errorText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << qPrintable(path);
}

QStringList filesBelow(const QString& folder)
{
    QStringList paths;
    for (QDirIterator file(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); file.hasNext();)
        paths.append(QDir(folder).relativeFilePath(file.next()));
    paths.sort();
    return paths;
}

// Past the limit, the system sends SIGXFSZ, which would end the process. Ignored, it leaves the
// write to fail with EFBIG.
FullDisk::FullDisk(rlim_t roomBytes)
    : _formerHandler(std::signal(SIGXFSZ, SIG_IGN))
{
    getrlimit(RLIMIT_FSIZE, &_formerLimit);
    // Only the soft limit drops. The hard one stays, so the process may raise the soft one again.
    const rlimit limit{roomBytes, _formerLimit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    // The limit goes back first, so that no write can meet it with the signal's former handling in
    // place.
    setrlimit(RLIMIT_FSIZE, &_formerLimit);
    std::signal(SIGXFSZ, _formerHandler);
}

NoFreeFiles::NoFreeFiles()
{
    getrlimit(RLIMIT_NOFILE, &_formerLimit);
    // Every descriptor below the lowest free one is taken.
    const int lowestFree = dup(STDERR_FILENO);
    close(lowestFree);
    // With 0 to 6 open, `dup` gave 7. A limit of 7 allows only numbers below it, and those are all
    // in use.
    const rlimit limit{static_cast<rlim_t>(lowestFree), _formerLimit.rlim_max};
    setrlimit(RLIMIT_NOFILE, &limit);
}

NoFreeFiles::~NoFreeFiles()
{
    setrlimit(RLIMIT_NOFILE, &_formerLimit);
}

} // namespace tavio

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

namespace tavio {

QByteArray contentsOf(const QString& path);

/// How the system words an error number, in the language of the locale.
QString errorText(int number);
void putFile(const QString& path, const QByteArray& bytes);

/// Every file below a folder, hidden ones too, by its path from there and sorted.
QStringList filesBelow(const QString& folder);

/// While it lives, every write fails beyond a file's first bytes.
class FullDisk {
public:
    explicit FullDisk(rlim_t roomBytes);
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk();

private:
    rlimit _formerLimit{};
    void (*_formerHandler)(int);
};

/// While it lives, the process can open no more files.
class NoFreeFiles {
public:
    NoFreeFiles();
    NoFreeFiles(const NoFreeFiles&) = delete;
    NoFreeFiles& operator=(const NoFreeFiles&) = delete;
    ~NoFreeFiles();

private:
    rlimit _formerLimit{};
};

} // namespace tavio

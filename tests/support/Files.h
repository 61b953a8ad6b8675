#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

namespace tavio {

QByteArray contentsOf(const QString& path);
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

} // namespace tavio

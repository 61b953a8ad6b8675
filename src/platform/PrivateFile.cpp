#include "platform/PrivateFile.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavio {

namespace {

namespace fs = std::filesystem;

constexpr mode_t PRIVATE_FILE = S_IRUSR | S_IWUSR;

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

std::error_code writeAndSync(int file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(written);
        else if (errno != EINTR)
            return lastError();
    }
    return ::fsync(file) == 0 ? std::error_code() : lastError();
}

std::error_code writeDraft(const fs::path& draft, const QByteArray& bytes)
{
    // A draft that an interrupted run left behind must not hand down its permissions.
    ::unlink(draft.c_str());
    const int file = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, PRIVATE_FILE);
    if (file < 0)
        return lastError();
    const std::error_code error = writeAndSync(file, std::string_view(bytes.constData(), bytes.size()));
    ::close(file);
    return error;
}

std::error_code syncFile(const fs::path& path)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return lastError();
    const std::error_code error = ::fsync(file) == 0 ? std::error_code() : lastError();
    ::close(file);
    return error;
}

std::error_code copyFile(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    // A name that is taken is another file's, and stays as it is.
    if (!fs::copy_file(from, to, error) && error == std::errc::file_exists)
        return error;
    if (!error)
        error = syncFile(to);
    if (error)
        ::unlink(to.c_str());
    return error;
}

/// Leaves the path empty until the draft takes it, so it comes last.
std::error_code moveAside(const fs::path& path, const fs::path& kept)
{
    const int moved = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE);
    return moved == 0 ? std::error_code() : lastError();
}

/// By a hard link, or by a copy on a file system that has none. A folder holds no file of ours, and a file of
/// another user's can be neither linked nor read: those can only be moved out of the way.
std::error_code keepAs(const fs::path& path, const fs::path& kept)
{
    if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), 0) == 0 || errno == ENOENT)
        return {};
    if (errno == EEXIST)
        return lastError();
    if (std::error_code ignored; fs::is_directory(fs::symlink_status(path, ignored)))
        return moveAside(path, kept);
    const std::error_code copied = copyFile(path, kept);
    if (!copied || copied == std::errc::file_exists)
        return copied;
    return moveAside(path, kept);
}

/// Keeps what is at the path under the first free name, and leaves it there: renaming the draft over it is
/// then the one step that changes anything.
std::error_code keepBeside(const fs::path& path)
{
    for (int number = 1;; ++number) {
        const std::error_code error = keepAs(path, path.native() + ".kept-" + std::to_string(number));
        if (error != std::errc::file_exists)
            return error;
    }
}

/// Makes a rename durable. Some file systems cannot, and have done what they can.
void syncFolder(const fs::path& path)
{
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

} // namespace

std::optional<QByteArray> readPrivateFile(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || info.size() > maxBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(info.size());
}

std::error_code writePrivateFile(const QString& path, const QByteArray& bytes, OldFile oldFile)
{
    const fs::path target = QFileInfo(path).filesystemAbsoluteFilePath();
    const fs::path draft = target.native() + ".new";

    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (!error)
        error = writeDraft(draft, bytes);
    if (!error && oldFile == OldFile::KEEP) {
        error = keepBeside(target);
        syncFolder(target.parent_path());
    }
    if (!error)
        fs::rename(draft, target, error);

    if (error)
        ::unlink(draft.c_str());
    else
        syncFolder(target.parent_path());
    return error;
}

} // namespace tavio

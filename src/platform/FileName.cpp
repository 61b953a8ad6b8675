#include "platform/FileName.h"

#include <QRegularExpression>

#include <string>

namespace tavio {

namespace {

/// File systems take 255 bytes. The rest is room for a number that tells namesakes apart.
constexpr qsizetype MAX_BYTES = 240;
constexpr std::size_t KEPT_AT_END = 32;

QString shortened(const QString& name)
{
    std::u32string letters = name.toStdU32String();
    if (letters.size() > MAX_BYTES)
        letters.erase(MAX_BYTES - KEPT_AT_END, letters.size() - MAX_BYTES);
    while (QString::fromStdU32String(letters).toUtf8().size() > MAX_BYTES)
        letters.erase(letters.size() - KEPT_AT_END - 1, 1);
    return QString::fromStdU32String(letters);
}

} // namespace

QString safeFileName(const QString& name)
{
    static const QRegularExpression unsafe(R"(^\.|^$|[/\\\p{Cc}\p{Zl}\p{Zp}])");
    return shortened(name).replace(unsafe, "_");
}

} // namespace tavio

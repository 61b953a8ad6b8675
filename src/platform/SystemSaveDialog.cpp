/*
 * Shows a save dialog without blocking and writes the bytes once the user has chosen a path. Each
 * dialog holds the bytes in its own connection, so several can be open at once, and cancelling one
 * writes nothing.
 */
#include "platform/SystemSaveDialog.h"

#include "platform/FileName.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

#include <iostream>

namespace tavio {

namespace {

void save(const QString& path, const QByteArray& bytes)
{
    // The bytes go to a temporary file that commit() renames into place, so a failed write leaves
    // an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        std::cerr << "tavio: could not save " << qPrintable(path + ": " + file.errorString()) << '\n';
}

} // namespace

void SystemSaveDialog::offer(const QString& proposedName, const QByteArray& bytes)
{
    auto* dialog = new QFileDialog(nullptr, {}, QDir::homePath());
    _openDialogs.add(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->selectFile(safeFileName(proposedName));
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [bytes](const QString& path) { save(path, bytes); });
    dialog->open();
}

} // namespace tavio

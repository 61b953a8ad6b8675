/*
 * Passes pictures to the save dialog through offer. A screenshot keeps its name, while upload and
 * saveImage turn "Gate" into "Gate.png".
 */
#include "core/share/File.h"

namespace tavio {

File::File(SaveDialog& dialog)
    : _dialog(dialog)
{
}

void File::shareScreenshot(const Screenshot& screenshot, const Completion& cb)
{
    offer(screenshot.name, screenshot.bytes, cb);
}

void File::upload(const QString& name, const QByteArray& bytes, const Completion& cb)
{
    saveImage(name, bytes, cb);
}

void File::saveImage(const QString& name, const QByteArray& bytes, const Completion& cb)
{
    offer(name + ".png", bytes, cb);
}

void File::offer(const QString& fileName, const QByteArray& bytes, const Completion& cb)
{
    // The answer does not depend on what the user then does in the dialog.
    _dialog.offer(fileName, bytes);
    answer(cb, true);
}

} // namespace tavio

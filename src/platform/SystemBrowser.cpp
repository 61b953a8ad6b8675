/*
 * Passes the address to the desktop through Qt, which picks the program.
 */
#include "platform/SystemBrowser.h"

#include <QDesktopServices>
#include <QUrl>

namespace tavio {

void SystemBrowser::open(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}

} // namespace tavio

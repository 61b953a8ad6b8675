/*
 * Picks a picture by comparing its pixels along the widget's longer side with what the screen
 * needs.
 */
#include "tessel/controls/DBmp.h"

#include "toolkit/Embedded.h"

namespace tavio {

QImage DBmp::choosePicture() const
{
    const bool isWide = get_width() > get_height();
    // A widget 100 units wide at a screen scale of 2 needs 200 pixels: a version 150 wide is
    // passed over, one of 200 ends the search.
    const double target = (isWide ? get_width() : get_height()) * get_screenScale();

    QImage candidate;
    int reached = 1;
    for (const QString& folder : sizes) {
        candidate = embeddedPicture(folder + u'/' + get_src());
        if (!candidate.isNull())
            reached = isWide ? candidate.width() : candidate.height();
        if (target <= reached)
            break;
    }
    return candidate.isNull() ? Bitmap::choosePicture() : candidate;
}

} // namespace tavio

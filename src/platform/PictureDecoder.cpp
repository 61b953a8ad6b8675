#include "platform/PictureDecoder.h"

namespace tavio {

int reductionFor(QSize picture, QSize box)
{
    // A fitted picture touches the box on one axis, so covering the box on either axis is enough.
    for (const int reduction : {8, 4, 2}) {
        if (picture.width() / reduction >= box.width() || picture.height() / reduction >= box.height())
            return reduction;
    }
    return 1;
}

} // namespace tavio

#include "platform/PictureDecoder.h"

#include <algorithm>

namespace tavio {

int reductionFor(QSize picture, QSize box)
{
    // TurboJPEG also decodes at 3/8, 5/8, 3/4 and 7/8, but its inverse DCT has no SIMD code for those: each
    // costs more than the next halving up, its filter included. A fitted picture touches the box on one
    // axis, so covering the box on either axis is enough.
    for (const int reduction : {8, 4, 2}) {
        if (picture.width() / reduction >= box.width() || picture.height() / reduction >= box.height())
            return reduction;
    }
    return 1;
}

QSize fittedSize(QSize picture, QSize box)
{
    const double scale = std::min(static_cast<double>(box.width()) / picture.width(),
                                  static_cast<double>(box.height()) / picture.height());
    return (picture * scale).expandedTo({1, 1});
}

} // namespace tavio

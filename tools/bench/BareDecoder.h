#pragma once

#include "bench/Measuring.h"

#include <QByteArray>

#include <vector>

namespace tavio::bench {

/// The yardstick for showing a picture: TurboJPEG alone on the demo server's ready-made pictures, at full
/// size, with one handle and one buffer for all of them.
class BareDecoder {
public:
    BareDecoder();

    double kilobytesPerPicture() const;

    /// Measures anew at each call, so that it can be taken right beside the figure that it is for.
    Milliseconds cpuPerPicture() const;

private:
    std::vector<QByteArray> _pictures;
};

} // namespace tavio::bench

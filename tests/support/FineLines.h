#pragma once

#include <QImage>

namespace tavio {

/// One-pixel diagonal lines, black on white: the fence or number plate that sampling breaks into dots and
/// moiré. Every fourth pixel in the upper half and every third in the lower, rising the other way on the
/// right.
QImage fineLines(QSize size);

/// The reference of a filter: each pixel of the result is the mean of the image's pixels, by the share of
/// each that it covers.
QImage areaAverage(const QImage& image, QSize size);

/// The mean difference of the grey levels of two pictures of one size.
double greyDistance(const QImage& shown, const QImage& expected);

} // namespace tavio

#pragma once

#include "platform/PictureDecoder.h"

#include <optional>

namespace tavio {

class PixelPool;

/// Decodes a JPEG, PNG, GIF or BMP picture on the calling thread: as large as the box takes, or whole when
/// there is no box. Gives none for other bytes, and for a picture that is cut short or too large.
std::optional<DecodedPicture> decodePicture(const QByteArray& bytes, std::optional<QSize> box,
                                            PixelPool& pool);

} // namespace tavio

#pragma once

#include "platform/PictureDecoder.h"
#include "platform/PictureFilter.h"
#include "platform/PixelPool.h"

#include <memory>
#include <optional>

namespace tavio {

/// What filtering a picture works in, kept for the next one since memory that is new costs more than the
/// picture. For one thread at a time.
struct DecodeScratch {
    PictureFilter filter;

    /// For the planes of a JPEG, as decoded and as filtered.
    std::unique_ptr<PixelBuffer> decodedPlanes;
    std::unique_ptr<PixelBuffer> filteredPlanes;
};

/// Qt's own limit on the memory of one picture is lower than ours, and is enforced with a warning. Qt keeps
/// it for every thread in one plain variable, so this sets it before any thread decodes, and once.
void allowQtLargePictures();

/// Decodes a JPEG, PNG, GIF or BMP picture on the calling thread: as large as the box takes, or whole when
/// there is no box. Gives none for other bytes, and for a picture that is cut short or too large.
std::optional<DecodedPicture> decodePicture(const QByteArray& bytes, std::optional<QSize> box,
                                            PixelPool& pool);

/// The same in a box, and then filtered to the size that the picture takes in it, as DecodeQueue::decode
/// tells.
std::optional<DecodedPicture> decodeToFit(const QByteArray& bytes, QSize box, PixelPool& pool,
                                          DecodeScratch& scratch);

} // namespace tavio

#pragma once

#include <QSize>

#include <array>
#include <memory>

namespace tavio {

/// Pixels for the filter to read.
struct PixelPlanes {
    enum class Layout {
        /// Qt's 32-bit formats, opaque or with premultiplied alpha. One plane.
        ARGB32,
        /// A JPEG's planes as it codes them: full-range luma, and chroma at the middle of the luma that each
        /// of its samples spans (2x1 for 4:2:2, 2x2 for 4:2:0, and so on).
        GREY,
        YCBCR_444,
        YCBCR_422,
        YCBCR_420,
        YCBCR_440,
        YCBCR_411,
    };

    Layout layout;
    QSize size;
    std::array<uchar*, 3> data{};
    std::array<int, 3> bytesPerLine{};
};

/// Scales pictures: by area averaging where they shrink, bilinearly where they grow, with libswscale's SIMD
/// code. It keeps its set-up for one pair of sizes from one picture to the next. For one thread at a time.
class PictureFilter {
public:
    PictureFilter();
    ~PictureFilter();
    PictureFilter(const PictureFilter&) = delete;
    PictureFilter& operator=(const PictureFilter&) = delete;

    /// Into pixels of the same layout at another size. Gives false when the library cannot do it, for sizes
    /// beyond its limits say.
    bool scale(const PixelPlanes& from, const PixelPlanes& into);

private:
    class Setup;

    std::unique_ptr<Setup> _setup;
};

} // namespace tavio

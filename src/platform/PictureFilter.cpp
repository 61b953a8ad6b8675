#include "platform/PictureFilter.h"

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
#include <libswscale/version_major.h>
}

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <optional>
#include <utility>

namespace tavio {

namespace {

#if defined(__x86_64__) || defined(__i386__)
constexpr bool IS_X86 = true;
#else
constexpr bool IS_X86 = false;
#endif

/// libswscale's calls, from the library loaded when the first picture needs it. Linked in, it and libavutil
/// with its libraries for hardware video would load at start, and every symbol that Qt's plugins look up
/// would then pass through them.
struct Library {
    decltype(&av_log_set_level) setLogLevel = nullptr;
    decltype(&av_get_cpu_flags) cpuFlags = nullptr;
    decltype(&av_force_cpu_flags) forceCpuFlags = nullptr;
    decltype(&av_opt_set_int) setOption = nullptr;
    decltype(&sws_alloc_context) allocate = nullptr;
    decltype(&sws_init_context) initialize = nullptr;
    decltype(&sws_scale) scale = nullptr;
    decltype(&sws_freeContext) free = nullptr;

    /// None where it cannot be loaded. It stays loaded.
    static const Library* get()
    {
        static const std::optional<Library> library = load();
        return library ? &*library : nullptr;
    }

private:
    static std::optional<Library> load()
    {
        // The pictures are still shown without it, scaled as they are painted.
        const auto fail = [] {
            std::fprintf(stderr, "tavio: pictures are not filtered: %s\n", dlerror());
            return std::nullopt;
        };
        void* handle = dlopen("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return fail();
        Library library;
        bool isWhole = true;
        const auto find = [&]<typename F>(F& function, const char* name) {
            function = reinterpret_cast<F>(dlsym(handle, name));
            isWhole = isWhole && function;
        };
        find(library.setLogLevel, "av_log_set_level");
        find(library.cpuFlags, "av_get_cpu_flags");
        find(library.forceCpuFlags, "av_force_cpu_flags");
        find(library.setOption, "av_opt_set_int");
        find(library.allocate, "sws_alloc_context");
        find(library.initialize, "sws_init_context");
        find(library.scale, "sws_scale");
        find(library.free, "sws_freeContext");
        if (!isWhole) {
            const auto failure = fail();
            dlclose(handle);
            return failure;
        }
        // The library would talk on standard error, of pictures that it handles all the same.
        library.setLogLevel(AV_LOG_QUIET);
        // Its AVX2 code for rows gathers each pixel apart, and on the processor of the speed figures its
        // SSSE3 code filters a full-screen picture in about a third less time, to the same bytes. Only the
        // filter loads the library, so the hint reaches nothing else.
        if constexpr (IS_X86)
            library.forceCpuFlags(library.cpuFlags() | AV_CPU_FLAG_SLOW_GATHER);
        return library;
    }
};

struct Format {
    AVPixelFormat pixels;

    /// The luma samples that one chroma sample spans, across and down.
    int chromaWidth = 1;
    int chromaHeight = 1;
};

Format formatOf(PixelPlanes::Layout layout)
{
    using enum PixelPlanes::Layout;
    switch (layout) {
    case ARGB32:
        return {AV_PIX_FMT_RGB32}; // Native-endian ARGB in 32 bits, as Qt has it.
    case GREY:
        return {AV_PIX_FMT_GRAY8};
    case YCBCR_444:
        return {AV_PIX_FMT_YUV444P};
    case YCBCR_422:
        return {AV_PIX_FMT_YUV422P, 2, 1};
    case YCBCR_420:
        return {AV_PIX_FMT_YUV420P, 2, 2};
    case YCBCR_440:
        return {AV_PIX_FMT_YUV440P, 1, 2};
    case YCBCR_411:
        return {AV_PIX_FMT_YUV411P, 4, 1};
    }
    return {AV_PIX_FMT_NONE};
}

/// Where a chroma sample lies among the luma samples that it spans, in 1/256 of a luma sample.
int middleOf(int span)
{
    constexpr int HALF_SAMPLE = 128;
    return HALF_SAMPLE * (span - 1);
}

} // namespace

class PictureFilter::Setup {
public:
    Setup(const PixelPlanes& from, QSize to)
        : _layout(from.layout)
        , _from(from.size)
        , _to(to)
    {
        const Format format = formatOf(from.layout);
        const bool isJpeg = from.layout != PixelPlanes::Layout::ARGB32;
        // Bilinear where it enlarges. Packed pixels would otherwise lose half their colour across.
        const int flags = isJpeg ? SWS_AREA : SWS_AREA | SWS_FULL_CHR_H_INP | SWS_FULL_CHR_H_INT;
        const auto options = std::to_array<std::pair<const char*, int64_t>>({
            {"srcw", from.size.width()},
            {"srch", from.size.height()},
            {"src_format", format.pixels},
            {"dstw", to.width()},
            {"dsth", to.height()},
            {"dst_format", format.pixels},
            {"sws_flags", flags},
            {"src_range", isJpeg ? 1 : 0},
            {"dst_range", isJpeg ? 1 : 0},
            {"src_h_chr_pos", middleOf(format.chromaWidth)},
            {"src_v_chr_pos", middleOf(format.chromaHeight)},
            {"dst_h_chr_pos", middleOf(format.chromaWidth)},
            {"dst_v_chr_pos", middleOf(format.chromaHeight)},
            {"threads", 1}, // The decoder's workers are the app's threads for pictures.
        });
        if (!_library)
            return;
        _context = _library->allocate();
        for (const auto& [name, value] : options) {
            if (_context && _library->setOption(_context, name, value, 0) < 0)
                discard();
        }
        if (_context && _library->initialize(_context, nullptr, nullptr) < 0)
            discard();
    }

    ~Setup() { discard(); }

    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    bool isFor(const PixelPlanes& from, QSize to) const
    {
        return from.layout == _layout && from.size == _from && to == _to;
    }

    bool scale(const PixelPlanes& from, const PixelPlanes& into) const
    {
        if (!_context)
            return false;
        const auto lines = [](const PixelPlanes& planes) {
            return std::array{planes.bytesPerLine[0], planes.bytesPerLine[1], planes.bytesPerLine[2], 0};
        };
        const std::array<const uint8_t*, 4> source{from.data[0], from.data[1], from.data[2], nullptr};
        const std::array<uint8_t*, 4> target{into.data[0], into.data[1], into.data[2], nullptr};
        return _library->scale(_context, source.data(), lines(from).data(), 0, _from.height(), target.data(),
                               lines(into).data())
               == _to.height();
    }

private:
    void discard()
    {
        if (_context)
            _library->free(std::exchange(_context, nullptr));
    }

    PixelPlanes::Layout _layout;
    QSize _from;
    QSize _to;
    const Library* _library = Library::get();
    SwsContext* _context = nullptr;
};

PictureFilter::PictureFilter() = default;
PictureFilter::~PictureFilter() = default;

bool PictureFilter::scale(const PixelPlanes& from, const PixelPlanes& into)
{
    if (into.layout != from.layout)
        return false;
    if (!_setup || !_setup->isFor(from, into.size)) {
        _setup.reset();
        _setup = std::make_unique<Setup>(from, into.size);
    }
    return _setup->scale(from, into);
}

} // namespace tavio

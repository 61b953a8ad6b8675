#pragma once

#include "platform/ThreadedDecoder.h"

#include <vector>

namespace tavio {

/// The real decoder, whose PNG files can be held back, and which tells when none is under way.
///
/// A file that is held back is made only once it is let go, so that a test can do something meanwhile. The
/// file is then made whatever became of its owner, and delivered only if the owner is still there.
class HeldDecoder final : public PictureDecoder, public Owner {
public:
    std::unique_ptr<DecodeQueue> createQueue(Completion onDecoded) override
    {
        return _decoder.createQueue(std::move(onDecoded));
    }

    QImage decodeWhole(const QByteArray& bytes) override { return _decoder.decodeWhole(bytes); }

    void decodeWholeAsPng(QByteArray bytes, Watch owner, PngCompletion onEncoded) override
    {
        ++requests;
        _held.push_back([this, bytes = std::move(bytes), done = tiedTo(owner, std::move(onEncoded))] {
            _decoder.decodeWholeAsPng(bytes, this,
                                      [this, done](std::optional<EncodedPicture> picture) mutable {
                                          --_underWay;
                                          done(std::move(picture));
                                      });
        });
        ++_underWay;
        if (!_isHolding)
            release();
    }

    void hold() { _isHolding = true; }
    bool isHolding() const { return _isHolding; }

    void release()
    {
        _isHolding = false;
        for (auto& make : std::exchange(_held, {}))
            make();
    }

    /// Nothing is held back or being made.
    bool isIdle() const { return _underWay == 0; }

    int requests = 0;

private:
    ThreadedDecoder _decoder;
    std::vector<std::function<void()>> _held;
    int _underWay = 0;
    bool _isHolding = false;
};

} // namespace tavio

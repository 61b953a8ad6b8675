#pragma once

#include "net/HttpSocketRequest.h"
#include "stream/CameraFrame.h"
#include "stream/CameraStreamMode.h"

namespace tavio {

/// What a server answered to a picture request.
enum class FrameReply {
    PICTURE,
    UNAVAILABLE, ///< No signal or, in the archive, no recording.
    FAILURE,
};

FrameReply classifyFrameReply(const HttpSocketRequest& reply);

CameraFrame frameOf(const HttpSocketRequest& reply, CameraStreamMode mode);

} // namespace tavio

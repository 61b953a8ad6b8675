/*
 * Sorts a server's reply into picture, unavailable or failure, and makes a frame of a picture
 * reply. `CameraStream` classifies first, since `frameOf` itself does not check the body or
 * status.
 */
#include "stream/FrameReply.h"

#include "base/NumberUtils.h"

namespace tavio {

namespace {

constexpr auto UNAVAILABLE_PAGE =
    "<title>503 Service Unavailable</title></head><body><p>503 Service Unavailable</p></body>";
constexpr auto NOT_AUTHORIZED_PAGE = "<title>::Not Authorized</title>";

bool hasPictureSignature(const QByteArray& body)
{
    return body.startsWith("\xFF\xD8\xFF") || body.startsWith("\x89PNG") || body.startsWith("GIF8");
}

// None means the header is absent; one that is present may still give NaN, which `CameraStream`
// checks for.
std::optional<double> numberIn(const HttpHeaders& headers, const QString& name)
{
    const auto header = headers.value(name);
    if (!header)
        return std::nullopt;
    return NumberUtils::leadingNumber(*header);
}

} // namespace

FrameReply classifyFrameReply(const HttpSocketRequest& reply)
{
    // Servers send their pages under any status, so the body comes first.
    if (hasPictureSignature(reply.data))
        return FrameReply::PICTURE;
    if (reply.data.contains(UNAVAILABLE_PAGE))
        return FrameReply::UNAVAILABLE;
    if (reply.data.contains(NOT_AUTHORIZED_PAGE))
        return FrameReply::FAILURE;
    // Integer division accepts 200 to 299: an unrecognised body counts as a picture under 206, but
    // as a failure under 302.
    return reply.status / 100 == 2 ? FrameReply::PICTURE : FrameReply::FAILURE;
}

CameraFrame frameOf(const HttpSocketRequest& reply, CameraStreamMode mode)
{
    // Without a time, `CameraStream` dispatches no `onFrameTime` for live pictures.
    if (mode == CameraStreamMode::LIVE)
        return {.data = reply.data};
    return {
        .data = reply.data,
        .time = numberIn(reply.headers, "X-Br-Archive-Time"),
        .exactTime = numberIn(reply.headers, "X-Br-Exact-Archive-Time"),
        .requestedTime = numberIn(reply.headers, "X-Br-Requested-Archive-Time"),
        .requestedExactTime = numberIn(reply.headers, "X-Br-Exact-Requested-Archive-Time"),
    };
}

} // namespace tavio

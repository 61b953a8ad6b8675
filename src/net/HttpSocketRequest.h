#pragma once

#include "net/HttpHeaders.h"

#include <QByteArray>
#include <QString>

namespace tavio {

class HttpSocket;

/// The statuses that mean something to the app.
namespace HttpStatus {
constexpr int OK = 200;
constexpr int NO_CONTENT = 204;
constexpr int BAD_REQUEST = 400;
constexpr int UNAUTHORIZED = 401;
constexpr int FORBIDDEN = 403;
constexpr int NOT_FOUND = 404;
} // namespace HttpStatus

/// The reply to one request. Copies share the body.
struct HttpSocketRequest {
    /// The client that made the request. It may be gone once the reply's callback has returned.
    HttpSocket* socket = nullptr;

    int status = -1;
    HttpHeaders headers;
    QByteArray data;
};

} // namespace tavio

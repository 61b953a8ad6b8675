#pragma once

#include "net/HttpSocketRequest.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>

namespace tavio {

/// Reads one reply, in whatever pieces it arrives. The body goes straight from the input into the reply.
///
/// A reply without a Content-Length ends with the bytes that have arrived when its header block does.
/// Chunked transfer coding is not decoded.
class HttpReplyParser {
public:
    static constexpr qsizetype MAX_HEAD_SIZE = qsizetype{64} * 1024;

    /// The most that a body may have unless its use asks for less. A list of 200,000 cameras takes 22 MB as
    /// the demo server writes it, which leaves each camera three times the room.
    static constexpr qsizetype MAX_BODY_SIZE = qsizetype{64} * 1024 * 1024;

    /// A body limit for a reply whose status and headers are all that is wanted.
    static constexpr qsizetype HEAD_ONLY = -1;

    HttpReplyParser() = default;

    /// A reply may have at most `bodyLimit` bytes of body, as it says or as they come. With `HEAD_ONLY` it is
    /// complete once its headers are, and its body is left unread.
    explicit HttpReplyParser(qsizetype bodyLimit)
        : _bodyLimit(bodyLimit)
    {
    }

    enum class Progress {
        INCOMPLETE,
        COMPLETE,
        OUT_OF_BOUNDS,
        INVALID, ///< Its length is no number, or two: no reading of it can be trusted.
    };

    /// Takes what the input has of this reply, and leaves the rest.
    Progress read(QIODevice& input);

    bool hasBegun() const { return _headSize > 0; }

    /// Whether the reply said where it ends, and all of it has been read.
    bool isWhole() const { return _contentLength && _reply.data.size() == *_contentLength; }

    const HttpSocketRequest& reply() const { return _reply; }

    /// The value of the WSID cookie, if the reply set it.
    const std::optional<QString>& wsid() const { return _wsid; }

private:
    void readHead(QIODevice& input);
    void parseStatus(const QString& line);
    void parseHeader(const QString& line);
    Progress readContent(QIODevice& input);

    qsizetype _bodyLimit = MAX_BODY_SIZE;
    HttpSocketRequest _reply;
    std::optional<QString> _wsid;
    std::optional<qsizetype> _contentLength;
    QByteArray _line;
    qsizetype _headSize = 0;
    bool _hasStatus = false;
    bool _hasHeaders = false;
    bool _hasLengthLine = false;
    bool _isInvalid = false;
};

} // namespace tavio

/*
 * Parses an HTTP reply from a device as its bytes arrive, keeping its state between calls to read.
 * readHead gathers lines up to the empty one, the first as the status and the others as headers;
 * then readContent fills the body to its expected length. While read returns INCOMPLETE, it is to
 * be called again with more input. A head that is too long or contradictory ends the parse before
 * any body is read.
 */
#include "net/HttpReplyParser.h"

#include "base/NumberUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>

namespace tavio {

namespace {

/// The text before the first separator, and the text after it.
std::pair<QString, QString> splitAt(const QString& text, QStringView separator)
{
    const qsizetype index = text.indexOf(separator);
    // Without the separator, all of the text is the first part and the second is empty.
    if (index < 0)
        return {text, {}};
    return {text.first(index), text.sliced(index + separator.size())};
}

bool isNamed(const QString& name, QStringView expected)
{
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

/// Digits alone. Too large a number is the largest there is, which no reply can be.
std::optional<qsizetype> decimalIn(QStringView text)
{
    // The check for digits has to come first, as from_chars would accept the minus of "-5".
    if (text.isEmpty() || !std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const QByteArray digits = text.toLatin1();
    qsizetype number = 0;
    if (std::from_chars(digits.begin(), digits.end(), number).ec == std::errc::result_out_of_range)
        return std::numeric_limits<qsizetype>::max();
    return number;
}

/// One number, which a sender that joined several lines of it may have written more than once: "20, 20".
std::optional<qsizetype> lengthIn(QStringView value)
{
    std::optional<qsizetype> length;
    for (const QStringView item : value.split(u',')) {
        const std::optional<qsizetype> number = decimalIn(item.trimmed());
        // "20, 21" gives none because the numbers differ, and "20," because its empty last item is
        // no number.
        if (!number || (length && length != number))
            return std::nullopt;
        length = number;
    }
    return length;
}

} // namespace

HttpReplyParser::Progress HttpReplyParser::read(QIODevice& input)
{
    readHead(input);
    if (_headSize > MAX_HEAD_SIZE)
        return Progress::OUT_OF_BOUNDS;
    if (_isInvalid)
        return Progress::INVALID;
    return _hasHeaders ? readContent(input) : Progress::INCOMPLETE;
}

void HttpReplyParser::readHead(QIODevice& input)
{
    std::array<char, 256> piece{};
    while (!_hasHeaders && _headSize <= MAX_HEAD_SIZE) {
        // At most 255 bytes come at a time, as readLine keeps one for the terminating null. A
        // longer or unfinished line grows in _line, over several calls if need be, until its CRLF
        // arrives. The size is checked between pieces, so even a line without an end cannot grow
        // without limit.
        const qint64 size = input.readLine(piece.data(), piece.size());
        if (size <= 0)
            return;
        _headSize += size;
        _line.append(piece.data(), size);
        if (!_line.endsWith("\r\n"))
            continue;

        const QString line = QString::fromUtf8(std::exchange(_line, {}).chopped(2));
        if (!_hasStatus)
            parseStatus(line);
        else if (line.isEmpty())
            _hasHeaders = true;
        else
            parseHeader(line);
    }
}

void HttpReplyParser::parseStatus(const QString& line)
{
    _hasStatus = true;
    // Of "HTTP/1.1 404 Not Found", the part from "404" on is parsed.
    _reply.status = NumberUtils::leadingInteger(splitAt(line, u" ").second);
    if (_reply.status == HttpStatus::NO_CONTENT)
        _contentLength = 0;
}

/// Names are read without regard to case, and the blanks around a value are not part of it.
void HttpReplyParser::parseHeader(const QString& line)
{
    auto [name, value] = splitAt(line, u":");
    value = value.trimmed();
    if (isNamed(name, u"Content-Length")) {
        const std::optional<qsizetype> length = lengthIn(value);
        // Repeated length lines must agree: 20 and 20 pass, while 20 and 30 make the reply
        // invalid. Later lines cannot clear the flag.
        _isInvalid |= !length || (_hasLengthLine && _contentLength != length);
        _contentLength = length;
        _hasLengthLine = true;
    } else if (isNamed(name, u"Set-Cookie") && value.startsWith(u"WSID=")) {
        // "WSID=abc; Path=/" gives abc. It is picked out here because the header map keeps only
        // the last of several Set-Cookie lines.
        _wsid = splitAt(splitAt(value, u"=").second, u";").first;
    }
    _reply.headers.insert(name, value);
}

HttpReplyParser::Progress HttpReplyParser::readContent(QIODevice& input)
{
    // The reply is complete once its head is, whatever length it announces, and body bytes stay
    // unread.
    if (_bodyLimit == HEAD_ONLY)
        return Progress::COMPLETE;
    const qsizetype available = input.bytesAvailable();
    const qsizetype length = _contentLength.value_or(available);
    // The length comes from the sender, so it is checked before memory is reserved for it.
    if (length < 0 || length > _bodyLimit)
        return Progress::OUT_OF_BOUNDS;

    QByteArray& body = _reply.data;
    const qsizetype filled = body.size();
    // With a length of 100, 60 bytes in the body and 30 available, 30 are read and the reply stays
    // incomplete. Bytes beyond the length are left in the device.
    if (const qsizetype wanted = std::min(available, length - filled); wanted > 0) {
        body.reserve(length);
        body.resize(filled + wanted);
        // The body was enlarged to make room and now shrinks to what really came. A failed read
        // gives -1, which counts as 0, so the earlier bytes remain.
        body.resize(filled + std::max<qint64>(input.read(body.data() + filled, wanted), 0));
    }
    return body.size() == length ? Progress::COMPLETE : Progress::INCOMPLETE;
}

} // namespace tavio

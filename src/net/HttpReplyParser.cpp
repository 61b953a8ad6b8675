#include "net/HttpReplyParser.h"

#include "base/NumberUtils.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavio {

namespace {

/// The text before the first separator, and the text after it.
std::pair<QString, QString> splitAt(const QString& text, QStringView separator)
{
    const qsizetype index = text.indexOf(separator);
    if (index < 0)
        return {text, {}};
    return {text.first(index), text.sliced(index + separator.size())};
}

bool isNamed(const QString& name, QStringView expected)
{
    return name.compare(expected, Qt::CaseInsensitive) == 0;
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
        const qsizetype length = NumberUtils::leadingInteger(value);
        _isInvalid |= _hasLengthLine && _contentLength != length;
        _contentLength = length;
        _hasLengthLine = true;
    } else if (isNamed(name, u"Set-Cookie") && value.startsWith(u"WSID=")) {
        _wsid = splitAt(splitAt(value, u"=").second, u";").first;
    }
    _reply.headers.insert(name, value);
}

HttpReplyParser::Progress HttpReplyParser::readContent(QIODevice& input)
{
    const qsizetype available = input.bytesAvailable();
    const qsizetype length = _contentLength.value_or(available);
    if (length < 0 || length > MAX_BODY_SIZE)
        return Progress::OUT_OF_BOUNDS;

    QByteArray& body = _reply.data;
    const qsizetype filled = body.size();
    if (const qsizetype wanted = std::min(available, length - filled); wanted > 0) {
        body.reserve(length);
        body.resize(filled + wanted);
        body.resize(filled + std::max<qint64>(input.read(body.data() + filled, wanted), 0));
    }
    return body.size() == length ? Progress::COMPLETE : Progress::INCOMPLETE;
}

} // namespace tavio

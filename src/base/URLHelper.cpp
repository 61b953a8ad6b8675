/*
 * Builds query strings and percent-codes their values. Decoding takes one whole UTF-8 character at
 * a time, so a broken escape stays as written without spoiling its neighbours.
 */
#include "base/URLHelper.h"

#include <QByteArray>

#include <cctype>

namespace tavio::URLHelper {

namespace {

constexpr qsizetype ESCAPE_SIZE = 3;
constexpr qsizetype MAX_CHARACTER_SIZE = 4;

bool startsWithEscape(QByteArrayView text)
{
    // The digit is unsigned because isxdigit is undefined for negative characters.
    const auto isHex = [](unsigned char digit) { return std::isxdigit(digit) != 0; };
    return text.size() >= ESCAPE_SIZE && text[0] == '%' && isHex(text[1]) && isHex(text[2]);
}

/// The bytes of the one character that the escapes at the start of the text stand for, or none.
QByteArray escapedCharacter(QByteArrayView text)
{
    QByteArray bytes;
    // Bytes are gathered until they form valid UTF-8: %C3%A9 fails after C3 and succeeds after A9.
    // Four bytes without success give none.
    for (; bytes.size() < MAX_CHARACTER_SIZE && startsWithEscape(text); text = text.sliced(ESCAPE_SIZE)) {
        bytes += QByteArray::fromHex(text.sliced(1, 2).toByteArray());
        if (bytes.isValidUtf8())
            return bytes;
    }
    return {};
}

} // namespace

QString addVar(const QString& url, const QString& name, const QString& value)
{
    return url + (url.contains(u'?') ? u'&' : u'?') + name + u'=' + value;
}

QString encodeComponent(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding("!*'()"));
}

QString decodeComponent(const QString& text)
{
    const QByteArray encoded = text.toUtf8();
    QByteArray decoded;
    for (QByteArrayView rest = encoded; !rest.isEmpty();) {
        const QByteArray character = escapedCharacter(rest);
        decoded.append(character.isEmpty() ? rest.first(1) : QByteArrayView(character));
        // Each decoded byte took three in the text, so %C3%A9 moves on by 6; a literal byte moves
        // on by 1.
        rest = rest.sliced(character.isEmpty() ? 1 : character.size() * ESCAPE_SIZE);
    }
    return QString::fromUtf8(decoded);
}

} // namespace tavio::URLHelper

/*
 * Splits a text from left to right: protocol, user info, host, port, path, query, anchor. The
 * readers share one scanner and each moves it past what it takes, so their order matters. Where a
 * part depends on what follows it, the reader tries on a copy and keeps that position only on
 * success.
 */
#include "base/URLParser.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavio {

namespace {

constexpr std::array<std::pair<const char*, URLParser::Component URLParser::*>, 14> PARTS{{
    {"source", &URLParser::source},
    {"protocol", &URLParser::protocol},
    {"authority", &URLParser::authority},
    {"userInfo", &URLParser::userInfo},
    {"user", &URLParser::user},
    {"password", &URLParser::password},
    {"host", &URLParser::host},
    {"port", &URLParser::port},
    {"relative", &URLParser::relative},
    {"path", &URLParser::path},
    {"directory", &URLParser::directory},
    {"file", &URLParser::file},
    {"query", &URLParser::query},
    {"anchor", &URLParser::anchor},
}};

/// Where the file name begins in a path that starts with a slash; the path's end when it names no file.
qsizetype fileStart(const QString& path)
{
    const qsizetype segment = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    // The dot must lie in the last segment, past index 1 and before the end: "/a/b.txt" splits at
    // 3, while "/.x", "/a." and "/a.b/c" name no file.
    const bool hasExtension = dot >= segment && dot > 1 && dot + 1 < path.size();
    return hasExtension ? segment : path.size();
}

} // namespace

/// A position in a text. To look ahead, scan a copy.
class URLParser::Scanner {
public:
    // Holds only a view, so the text must outlive the scanner.
    explicit Scanner(QStringView text)
        : _rest(text)
    {
    }

    bool skip(QStringView prefix)
    {
        if (!_rest.startsWith(prefix))
            return false;
        _rest = _rest.sliced(prefix.size());
        return true;
    }

    QString takeWhile(auto isWanted)
    {
        const qsizetype count = std::ranges::find_if_not(_rest, isWanted) - _rest.begin();
        // The exchange moves the scanner on but yields the old view, from which the result is cut.
        return std::exchange(_rest, _rest.sliced(count)).first(count).toString();
    }

    QString takeUntil(QStringView stops)
    {
        return takeWhile([stops](QChar character) { return !stops.contains(character); });
    }

    // Both scanners must be on the same text, with `earlier` no further along than this one.
    QString takenSince(const Scanner& earlier) const
    {
        return earlier._rest.chopped(_rest.size()).toString();
    }

private:
    QStringView _rest;
};

URLParser::URLParser(QString text)
    : url(std::move(text))
{
    // Views the member, since `text` has been moved from.
    const Scanner start(url);
    Scanner scanner = start;
    readProtocol(scanner);
    scanner.skip(u"//");
    readAuthority(scanner);
    readRelative(scanner);
    source = scanner.takenSince(start);
}

QString URLParser::toString() const
{
    QString text = "For Url -> " + url;
    for (const auto& [name, part] : PARTS)
        text += QString("\n") + name + ": " + (this->*part).value_or("null");
    return text;
}

void URLParser::readProtocol(Scanner& scanner)
{
    Scanner ahead = scanner;
    const QString name = ahead.takeUntil(u":/?#.");
    if (name.isEmpty() || !ahead.skip(u":"))
        return;

    // In "user:pw@host" the colon belongs to the user info: an "@" before the next colon or slash
    // rules a protocol out.
    Scanner asPassword = ahead;
    asPassword.takeUntil(u":@/");
    if (!name.contains(u'@') && asPassword.skip(u"@"))
        return;

    protocol = name;
    scanner = ahead;
}

void URLParser::readUserInfo(Scanner& scanner)
{
    Scanner ahead = scanner;
    const QString name = ahead.takeUntil(u":@");
    // No colon leaves the password at none, while "user:@host" gives an empty one.
    const Component secret = ahead.skip(u":") ? Component(ahead.takeUntil(u":@")) : std::nullopt;
    const QString both = ahead.takenSince(scanner);
    // Without an "@" the scanner has not moved, and the host is read from the same place.
    if (!ahead.skip(u"@"))
        return;

    userInfo = both;
    user = name;
    password = secret;
    scanner = ahead;
}

void URLParser::readAuthority(Scanner& scanner)
{
    const Scanner start = scanner;
    readUserInfo(scanner);
    // Set even when empty, as for "/a/b".
    host = scanner.takeUntil(u":/?#");
    if (scanner.skip(u":"))
        port = scanner.takeWhile([](QChar digit) { return digit >= u'0' && digit <= u'9'; });
    authority = scanner.takenSince(start);
}

void URLParser::readPath(Scanner& scanner)
{
    if (!scanner.skip(u"/")) {
        // For "host?a=1" nothing precedes the question mark, so path and file are empty and the
        // directory is none.
        path = file = scanner.takeUntil(u"/?#");
        return;
    }
    const QString whole = u'/' + scanner.takeUntil(u"?#");
    // Directory and file always join up to the path; "/a/b" is all directory, with an empty file.
    const qsizetype split = fileStart(whole);
    path = whole;
    directory = whole.first(split);
    file = whole.sliced(split);
}

void URLParser::readRelative(Scanner& scanner)
{
    const Scanner start = scanner;
    readPath(scanner);
    if (scanner.skip(u"?"))
        query = scanner.takeUntil(u"#");
    // An anchor ends at a line break; the text from there on stays out of `relative` and `source`.
    if (scanner.skip(u"#"))
        anchor = scanner.takeUntil(u"\n");
    relative = scanner.takenSince(start);
}

} // namespace tavio

#pragma once

#include <QString>

#include <optional>

namespace tavio {

/// Splits any text into the parts of a URL, in linear time. Nothing is checked or decoded.
class URLParser {
public:
    /// None when the URL does not have it.
    using Component = std::optional<QString>;

    explicit URLParser(QString text);

    static URLParser parse(const QString& url) { return URLParser(url); }

    /// Lists the parts, one a line.
    QString toString() const;

    QString url;

    Component source; ///< As much of `url` as the other parts cover.
    Component protocol;
    Component authority; ///< userInfo@host:port
    Component userInfo;  ///< user:password
    Component user;
    Component password;
    Component host;
    Component port;
    Component relative; ///< path?query#anchor
    Component path;     ///< The directory and the file.
    Component directory;
    Component file; ///< The last segment of the path, if that has an extension.
    Component query;
    Component anchor;

private:
    class Scanner;

    void readProtocol(Scanner& scanner);
    void readUserInfo(Scanner& scanner);
    void readAuthority(Scanner& scanner);
    void readPath(Scanner& scanner);
    void readRelative(Scanner& scanner);
};

} // namespace tavio

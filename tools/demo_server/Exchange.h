#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace tavio::demo {

using Fields = std::vector<std::pair<QString, QString>>;

struct Request {
    QString method;
    QString target;                ///< The path and query, as they were sent.
    std::optional<QString> cookie; ///< The value of WSID.
    QString host;
    QString authorization;
    QByteArray body;
    int connection = 0; ///< Counts from 1, in the order in which the server accepted them.

    /// The target without its query.
    QString path() const;

    /// The query's variables, decoded. They may be separated by "&" or by ";".
    Fields variables() const;
    QString variable(const QString& name) const;
};

struct Reply {
    unsigned status = 200;
    QString contentType;
    QByteArray body;
    Fields headers;

    /// Lets the request through to this reply only with these credentials, by HTTP Digest.
    std::optional<std::pair<QString, QString>> digestCredentials;

    static Reply json(const QJsonObject& object);
    static Reply page(unsigned status, const QString& title, const QString& bodyHtml);
    static Reply statusPage(unsigned status);
    static Reply redirect(const QString& location);
};

/// Hexadecimal digits that nobody can guess, for cookies and tokens.
QString randomToken();

} // namespace tavio::demo

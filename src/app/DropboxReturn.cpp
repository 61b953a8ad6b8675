/*
 * Splits the query of a returning URL into variables and accepts it only with both a token and a
 * uid.
 */
#include "app/DropboxReturn.h"

#include "base/URLParser.h"

#include <QStringList>

#include <map>

namespace tavio {

std::optional<DropboxReturn> DropboxReturn::parse(const QString& url)
{
    const URLParser parts = URLParser::parse(url);
    if (parts.host != "dropbox-auth" || !parts.query)
        return std::nullopt;

    // A name without "=" is kept with no value, so a bare "uid" is refused but a bare
    // "not_approved" still counts. The last of repeated names wins.
    std::map<QString, std::optional<QString>> variables;
    for (const QString& piece : parts.query->split(u'&')) {
        const QStringList sides = piece.split(u'=');
        variables[sides[0]] = sides.size() > 1 ? std::optional(sides[1]) : std::nullopt;
    }

    const std::optional<QString>& token = variables["oauth_token"];
    const std::optional<QString>& uid = variables["uid"];
    if (variables.contains("not_approved") || !token || !uid)
        return std::nullopt;
    return DropboxReturn{*token, *uid};
}

} // namespace tavio

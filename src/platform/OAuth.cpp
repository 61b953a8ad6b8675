/*
 * Builds the Authorization header that signs a request, and reads a token out of a form-encoded
 * reply; both go through one form parser. To sign, the URL's query parameters are decoded, joined
 * with the protocol's own, encoded again and sorted, then hashed with the method and the bare URL.
 * The header carries just the protocol's parameters and the signature.
 */
#include "platform/OAuth.h"

#include <QByteArrayList>
#include <QMessageAuthenticationCode>

#include <algorithm>
#include <utility>
#include <vector>

namespace tavio {

namespace {

using Parameter = std::pair<QByteArray, QByteArray>;
using Parameters = std::vector<Parameter>;

Parameters parseForm(QByteArray form)
{
    Parameters parameters;
    // Plus signs become spaces before percent-decoding, so that a %2B still comes out as a plus.
    for (const QByteArray& field : form.replace('+', ' ').split('&')) {
        // A field without '=' is all name: for "a", equals is 1 and mid(2) is empty.
        const qsizetype equals = field.contains('=') ? field.indexOf('=') : field.size();
        if (!field.isEmpty())
            parameters.emplace_back(field.left(equals).percentDecoded(),
                                    field.mid(equals + 1).percentDecoded());
    }
    return parameters;
}

/// Each as name=value, encoded, in the order that the signature takes them in.
QByteArrayList normalized(Parameters parameters, const QByteArray& quote = {})
{
    for (Parameter& parameter : parameters)
        parameter = {parameter.first.toPercentEncoding(), parameter.second.toPercentEncoding()};
    // Sorted once encoded, because the signature goes by the order of the encoded bytes. Equal
    // names are ordered by value.
    std::ranges::sort(parameters, std::less());

    QByteArrayList fields;
    for (const auto& [name, value] : parameters)
        fields.append(name + '=' + quote + value + quote);
    return fields;
}

QByteArray baseUri(QUrl url)
{
    if (url.port() == (url.scheme() == "https" ? 443 : 80))
        url.setPort(-1);
    return url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QByteArray signature(const OAuthRequest& request, const Parameters& protocol)
{
    Parameters parameters = parseForm(request.url.query(QUrl::FullyEncoded).toUtf8());
    parameters.insert(parameters.end(), protocol.begin(), protocol.end());
    // The parameters are encoded a second time here: a space in a value is %20 after normalized()
    // and %2520 in this text.
    const QByteArray text = request.method + '&' + baseUri(request.url).toPercentEncoding() + '&'
                            + normalized(std::move(parameters)).join('&').toPercentEncoding();
    const QByteArray key = QUrl::toPercentEncoding(request.consumer.secret) + '&'
                           + QUrl::toPercentEncoding(request.token.value_or(OAuthToken()).secret);
    return QMessageAuthenticationCode::hash(text, key, QCryptographicHash::Sha1).toBase64();
}

} // namespace

QByteArray oauthAuthorization(const OAuthRequest& request)
{
    Parameters protocol{{"oauth_consumer_key", request.consumer.key.toUtf8()},
                        {"oauth_nonce", request.nonce.toUtf8()},
                        {"oauth_signature_method", "HMAC-SHA1"},
                        {"oauth_timestamp", QByteArray::number(request.timestamp)}};
    if (request.token)
        protocol.emplace_back("oauth_token", request.token->key.toUtf8());
    // The signature is computed before it is appended, so it does not cover itself.
    protocol.emplace_back("oauth_signature", signature(request, protocol));
    return "OAuth " + normalized(std::move(protocol), "\"").join(", ");
}

std::optional<OAuthToken> parseOAuthToken(const QByteArray& form)
{
    OAuthToken token;
    for (const auto& [name, value] : parseForm(form.trimmed())) {
        if (name == "oauth_token")
            token.key = value;
        else if (name == "oauth_token_secret")
            token.secret = value;
    }
    if (token.key.isEmpty() || token.secret.isEmpty())
        return std::nullopt;
    return token;
}

} // namespace tavio

/*
 * Loads a path and, if the reply is a 401, answers its Digest challenge and loads the same address
 * again. dispatchData hands each reply to the handler in _onData. load sets that to onAuthLoad,
 * and makeAuthorizedRequest moves it to onAuthComplete before the second request, so a second 401
 * is passed on and not answered again.
 */
#include "net/HttpDigest.h"

#include "platform/Crypto.h"

#include <QStringList>

#include <utility>

namespace tavio {

namespace {

// Only parts of the 2xx range count: 206 is accepted, while 210 ends in an error.
bool isAccepted(int status)
{
    return (status >= 200 && status <= 208) || (status >= 220 && status <= 228);
}

/// The challenge without its scheme.
QString challengeAmong(const HttpHeaders& headers)
{
    const QString challenge = headers.value("WWW-Authenticate").value_or(QString());
    // Without a space indexOf gives -1, so the whole text is kept; a missing header gives an empty
    // one.
    return challenge.mid(challenge.indexOf(u' ') + 1);
}

/// Splits at the commas outside quotes, and takes off the quotes and the escapes inside them.
QStringList unquotedPieces(const QString& text)
{
    // The list starts with one empty piece, so last() is valid from the first character on. For
    // example, realm="a,b",nonce="c" gives the pieces realm=a,b and nonce=c. A backslash inside
    // quotes takes the next character as it is, so an escaped quote does not end the quoted part.
    QStringList pieces(1);
    bool isQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'"')
            isQuoted = !isQuoted;
        else if (text[i] == u',' && !isQuoted)
            pieces.emplace_back();
        else if (text[i] == u'\\' && isQuoted && i + 1 < text.size())
            pieces.last() += text[++i];
        else
            pieces.last() += text[i];
    }
    return pieces;
}

QString quoted(QString text)
{
    // Backslashes are doubled first; in the other order, those added before quotes would be
    // doubled as well.
    return u'"' + text.replace(u'\\', "\\\\").replace(u'"', "\\\"") + u'"';
}

/// The first quality of protection on offer.
QString qopOf(const HttpDigest::Parameters& params)
{
    // An offer of "auth,auth-int" gives auth, and so does a challenge without a qop.
    return params.value("qop", "auth").section(u',', 0, 0).trimmed();
}

/// The qop goes back unquoted, so a quote in it would swallow the rest of the answer.
bool isUsable(const HttpDigest::Parameters& params)
{
    return params.contains("realm") && params.contains("nonce") && !qopOf(params).contains(u'"');
}

QString digestOf(const QStringList& values)
{
    return md5Hex(values.join(u':'));
}

} // namespace

HttpDigest::HttpDigest(const Transport& transport, const QString& host, int port, QString username,
                       QString password)
    : HttpSocket(transport, host, port)
    , username(std::move(username))
    , password(std::move(password))
{
}

void HttpDigest::load(const QString& path)
{
    // A load in progress must keep its handler: setting it back midway would treat the authorised
    // reply as a first one.
    if (get_isLoading())
        return;
    _onData = &HttpDigest::onAuthLoad;
    HttpSocket::load(path);
}

HttpDigest::Parameters HttpDigest::parseDigestValues(const HttpHeaders& replyHeaders)
{
    Parameters params;
    for (const QString& piece : unquotedPieces(challengeAmong(replyHeaders))) {
        // The split is at the first equals sign, so a nonce that ends in "==" stays whole. A piece
        // without the sign is ignored, and a repeated name keeps its last value.
        if (const qsizetype equals = piece.indexOf(u'='); equals >= 0)
            params.insert(piece.first(equals).trimmed(), piece.sliced(equals + 1));
    }
    return params;
}

QString HttpDigest::generateResponse(const Parameters& params, const QString& qop, const QString& nc,
                                     const QString& cnonce, const QString& uri) const
{
    return generateResponse2(params["realm"], params["nonce"], qop, nc, cnonce, uri);
}

QString HttpDigest::generateResponse2(const QString& realm, const QString& nonce, const QString& qop,
                                      const QString& nc, const QString& cnonce, const QString& uri) const
{
    // With auth-int the second hash also covers the body, which is taken as empty here.
    const bool coversBody = qop == u"auth-int";
    const QString ha1 = digestOf({username, realm, password});
    const QString ha2 = coversBody ? digestOf({method, uri, md5Hex({})}) : digestOf({method, uri});
    if (coversBody || qop == u"auth")
        return digestOf({ha1, nonce, nc, cnonce, qop, ha2});
    // Any other qop gets the short form, which leaves out the count and the client nonce.
    return digestOf({ha1, nonce, ha2});
}

void HttpDigest::dispatchData(const HttpSocketRequest& reply)
{
    (this->*_onData)(reply);
}

void HttpDigest::onAuthLoad(const HttpSocketRequest& reply)
{
    if (reply.status == HttpStatus::UNAUTHORIZED) {
        makeAuthorizedRequest(reply.headers);
    } else if (isAccepted(reply.status)) {
        // The base version has to be named, since the override would lead straight back to this
        // handler.
        HttpSocket::dispatchData(reply);
    } else {
        dispatchError("HTTPDigest - Server responded to authorization request with a status of "
                      + QString::number(reply.status) + "; expected 200, 201 or 401.");
    }
}

void HttpDigest::onAuthComplete(const HttpSocketRequest& reply)
{
    HttpSocket::dispatchData(reply);
}

void HttpDigest::makeAuthorizedRequest(const HttpHeaders& replyHeaders)
{
    const Parameters params = parseDigestValues(replyHeaders);
    if (!isUsable(params)) {
        dispatchError("HTTPDigest - Server responded with a status of 401 but no usable challenge.");
        return;
    }
    // The header and the handler must both be in place before the request starts. The base load is
    // called directly because the override would set the handler back to onAuthLoad.
    headers.insert("Authorization", authorization(params));
    bind(get_host(), get_port());
    _onData = &HttpDigest::onAuthComplete;
    HttpSocket::load(get_url());
}

QString HttpDigest::authorization(const Parameters& params) const
{
    const QString qop = qopOf(params);
    // The count stays at one because each challenge is answered only once.
    const QString nc = "00000001";
    const QString cnonce = QString::fromLatin1(secureRandomBytes(16).toHex());
    // The server computes the hash again from these fields, so the uri, nc and cnonce sent must be
    // the very ones passed to generateResponse.
    QStringList answer{
        "username=" + quoted(username),
        "realm=" + quoted(params["realm"]),
        "nonce=" + quoted(params["nonce"]),
        "uri=" + quoted(get_url()),
        "qop=" + qop,
        "nc=" + nc,
        "cnonce=" + quoted(cnonce),
        "response=" + quoted(generateResponse(params, qop, nc, cnonce, get_url())),
    };
    if (params.contains("opaque"))
        answer.append("opaque=" + quoted(params["opaque"]));
    return "Digest " + answer.join(", ");
}

} // namespace tavio

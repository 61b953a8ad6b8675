/*
 * Plays a video server, or a central server if broadcast servers are listed, by turning each
 * request into a reply. A video server first demands a login, whose cookie opens the API and the
 * camera paths; the device variable then picks the channel that serves live pictures, archive
 * pictures or PTZ commands. Requests may arrive on several threads, so the cookies, heads and
 * picture counters are touched only under the state mutex. The options and the set of channels
 * stay as the constructor leaves them, and are read without it.
 */
#include "demo_server/DemoServer.h"

#include "demo_server/Pictures.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QUrl>

#include <utility>

namespace tavio {

using namespace demo;

namespace {

Reply notAuthorizedPage()
{
    return Reply::page(200, "::Not Authorized", "<p>Please log in.</p>");
}

// Builds the key under which a channel is found. The "+" has to become a space before the percent
// escapes are decoded, or an escaped plus would be lost too: "a+b%2Bc" gives "{a b+c}".
QString deviceVariable(QString deviceId)
{
    return '{' + QUrl::fromPercentEncoding(deviceId.replace('+', ' ').toUtf8()) + '}';
}

// The exact time wins if both are given. A missing or unreadable number counts as 0 milliseconds.
Date requestedTime(const Request& request)
{
    const QString exact = request.variable("exact_time");
    return dateFromMilliseconds((exact.isEmpty() ? request.variable("time") : exact).toDouble());
}

QJsonObject treeNode(const QString& title, const QJsonArray& children)
{
    return {{"data", title}, {"children", children}};
}

QJsonObject deviceTree(const DemoServerOptions& options)
{
    QJsonArray cameras;
    for (const DemoCamera& camera : options.cameras) {
        // The size is read before the camera is appended, so the ids count from 1.
        const QJsonObject attributes{{"camurl", "live-video-frame.dyn?device={" + camera.deviceId + '}'},
                                     {"camid", QString::number(cameras.size() + 1)}};
        cameras.append(QJsonObject{{"data", camera.title}, {"attr", attributes}});
    }
    return treeNode("Devices", {treeNode("Servers", {treeNode(options.title, cameras)})});
}

Reply serverList(const QStringList& addresses)
{
    if (addresses.isEmpty())
        return {.status = 204};

    QJsonArray servers;
    for (const QString& address : addresses)
        servers.append(QJsonObject{{"url", address}});
    return Reply::json({{"broadcast_servers", servers}});
}

/// Accepts what looks like a new password: whole cipher blocks in hexadecimal. The password stays as it is.
Reply passwordRequest(const Request& request)
{
    constexpr int BLOCK_BYTES = 16;
    constexpr int TOKEN_LENGTH = 64;
    const QByteArray digits = request.variable("password").toUtf8();
    const QByteArray blocks = QByteArray::fromHex(digits);
    // fromHex() skips characters that are not hexadecimal, so encoding the bytes again and
    // comparing is what rejects stray ones. It also rejects capitals and an odd number of digits,
    // since toHex() writes lower-case pairs. 32 digits make one block of 16 bytes.
    const bool hasPassword =
        !blocks.isEmpty() && blocks.size() % BLOCK_BYTES == 0 && blocks.toHex() == digits;
    const bool lacksToken =
        request.path() == "/reset-password" && request.variable("token").size() != TOKEN_LENGTH;
    return Reply::statusPage(hasPassword && !lacksToken ? 200 : 400);
}

} // namespace

// The base class is initialised before the members, so it reads the port and the recording flag
// before the options are moved from.
DemoServer::DemoServer(DemoServerOptions options)
    : HttpServer(options.port, options.recordsRequests)
    , _options(std::move(options))
{
    for (int place = 0; DemoCamera & camera : _options.cameras) {
        if (camera.look < 0)
            camera.look = place;
        // The channel points into the vector in the options, which must not grow, shrink or be
        // replaced from here on.
        _channels[deviceVariable(camera.deviceId)].camera = &camera;
        ++place;
    }
    // This comes last because a request may be answered as soon as the server listens, and
    // answer() needs the channels complete.
    start();
}

DemoServer::~DemoServer()
{
    // The server has to stop here rather than in the base destructor: by then the channels and
    // cookies are gone, and answer() no longer leads to this class.
    stop();
}

int DemoServer::openSessions() const
{
    const std::scoped_lock lock(_stateMutex);
    return static_cast<int>(_cookies.size());
}

PtzHead DemoServer::ptzHead(const QString& title) const
{
    // The head is copied while the lock is held, so the caller's copy does not move with later
    // commands.
    const std::scoped_lock lock(_stateMutex);
    for (const auto& [device, channel] : _channels) {
        if (channel.camera->title == title)
            return channel.head;
    }
    // An unknown title ends the program, so callers must pass one from cameras().
    qFatal("No camera is called %s", qUtf8Printable(title));
}

// The order matters: the login path has to come before the session check, or nobody could ever get
// a cookie. Whatever is left over is taken as a request for a camera.
Reply DemoServer::answer(const Request& request)
{
    if (_options.broadcastServers)
        return answerAsCentralServer(request);

    const QString path = request.path();
    if (path == "/login.dyn")
        return login(request);
    if (!isLoggedIn(request))
        return notAuthorizedPage();
    if (path == "/logout.dyn")
        return logout(request);
    if (path == "/api-json.dyn")
        return api(request.variable("cmd"));
    return answerForCamera(request);
}

Reply DemoServer::answerAsCentralServer(const Request& request) const
{
    // Adds the credentials that a request must present to get the wrapped reply.
    const auto behindDigest = [this](Reply reply) {
        reply.digestCredentials = {USER, _options.password};
        return reply;
    };
    const QString path = request.path();
    if (path == "/broadcast-servers")
        return behindDigest(serverList(*_options.broadcastServers));
    // A reset by email is answered without digest credentials, so it has to be picked out before
    // the branch below, which handles the same path with a token.
    if (const QString email = request.variable("email"); path == "/reset-password" && !email.isEmpty())
        return Reply::statusPage(email.contains('@') ? 200 : 400);
    if (path == "/reset-password" || path == "/change-password")
        return behindDigest(passwordRequest(request));
    return Reply::statusPage(404);
}

Reply DemoServer::answerForCamera(const Request& request)
{
    // No lock is needed for the search, since channels are neither added nor removed after
    // construction. Only the head and the counter inside one change.
    const auto found = _channels.find(request.variable("device"));
    if (found == _channels.end())
        return Reply::statusPage(404);

    Channel& channel = found->second;
    const QString path = request.path();
    if (path == "/live-video-frame.dyn") {
        // The clock is read once, so that the scene and the aim of the head belong to the same
        // moment.
        const Date now = _options.now();
        return picture(request, channel, now, aimOf(channel, now));
    }
    if (path == "/archive-video-frame.dyn")
        return archivePicture(request, channel);
    if (path == "/archive-seek-frame.dyn")
        return archiveStep(request);
    if (path == "/ptz-control.dyn")
        return ptz(request, channel);
    return Reply::statusPage(404);
}

bool DemoServer::isLoggedIn(const Request& request) const
{
    const std::scoped_lock lock(_stateMutex);
    return request.cookie && _cookies.contains(*request.cookie);
}

Reply DemoServer::login(const Request& request)
{
    const QString digest =
        QCryptographicHash::hash(_options.password.toUtf8(), QCryptographicHash::Md5).toHex();
    // The client sends the MD5 digest of the password as lower-case hexadecimal digits, not the
    // password itself. A failed login is a redirect too, and only its target and the missing
    // cookie tell it from a good one.
    if (request.variable("u") != USER || request.variable("p") != digest)
        return Reply::redirect("/notauthorized.html");

    const QString cookie = randomToken();
    Reply reply = Reply::redirect("/index.html");
    reply.headers.emplace_back("Set-Cookie", "WSID=" + cookie + "; path=/");
    const std::scoped_lock lock(_stateMutex);
    // The cookie is stored before the reply is returned, so the client's next request already
    // finds it.
    _cookies.insert(cookie);
    return reply;
}

Reply DemoServer::logout(const Request& request)
{
    const std::scoped_lock lock(_stateMutex);
    _cookies.erase(request.cookie.value_or(""));
    return Reply::statusPage(200);
}

Reply DemoServer::api(const QString& command) const
{
    if (command == "getswversion")
        return Reply::json({{"reply", _options.version}});
    if (command == "getdevtree")
        return Reply::json(deviceTree(_options));
    return Reply::statusPage(400);
}

Reply DemoServer::picture(const Request& request, Channel& channel, Date time, Aim aim)
{
    Reply reply{.contentType = "image/jpeg"};
    if (const auto& pictures = _options.readyMadePictures; !pictures.empty()) {
        const std::scoped_lock lock(_stateMutex);
        // Each channel keeps its own count. With three pictures, its fourth request gets the first
        // one again.
        reply.body = pictures[channel.picturesServed++ % pictures.size()];
    } else {
        // Drawing and encoding run without the lock, so that slow pictures do not hold up other
        // requests. That is why the time and aim come in as values.
        reply.body =
            encodeJpeg(drawPicture(*channel.camera, pictureSize(request.variable("res")), time, aim));
    }
    return reply;
}

Reply DemoServer::archivePicture(const Request& request, Channel& channel)
{
    const Date requested = requestedTime(request);
    const std::optional<Date> frame = archive().frameAt(requested);
    if (!frame)
        return Reply::statusPage(503);

    const auto text = [](Date date) { return QString::number(toMilliseconds(date)); };
    // Archive pictures use a default aim, so PTZ commands do not affect them. The headers are
    // assigned as a whole, which is fine as long as picture() sets none itself.
    Reply reply = picture(request, channel, *frame, Aim());
    reply.headers = {{"X-Br-Archive-Time", text(*frame)},
                     {"X-Br-Exact-Archive-Time", text(*frame)},
                     {"X-Br-Requested-Archive-Time", text(requested)},
                     {"X-Br-Exact-Requested-Archive-Time", text(requested)}};
    return reply;
}

Reply DemoServer::archiveStep(const Request& request) const
{
    // Any direction other than "fw" steps backwards. If there is no neighbour, both fields say -1.
    const auto frame = archive().step(requestedTime(request), request.variable("direction") == "fw");
    const qint64 time = frame ? toMilliseconds(*frame) : -1;
    return Reply::json({{"next_frame_time", time}, {"exact_next_frame_time", time}});
}

Reply DemoServer::ptz(const Request& request, Channel& channel)
{
    const QString command = request.variable("command");
    if (command == "caps")
        return Reply::json({{"reply", channel.camera->capabilities}});

    // The clock is a function that the caller may have supplied, so it is called before the lock
    // is taken: one that asked this server for a head would otherwise block on the mutex.
    const Date now = _options.now();
    const std::scoped_lock lock(_stateMutex);
    // A parameter that is missing or not a whole number reaches the head as 0.
    channel.head.command(command, request.variable("param").toInt(), now);
    return Reply::json({{"reply", "ok"}});
}

Aim DemoServer::aimOf(const Channel& channel, Date time) const
{
    const std::scoped_lock lock(_stateMutex);
    return channel.head.aimAt(time);
}

} // namespace tavio

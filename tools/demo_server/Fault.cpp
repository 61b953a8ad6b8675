/*
 * Chooses faults for requests and spoils replies with them. A plan picks the fault, and spoil()
 * either hands back a reply, perhaps altered, or returns nothing once it has written raw bytes to
 * the socket or means the connection to be dropped.
 */
#include "demo_server/Fault.h"

#include <QRandomGenerator>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>

namespace tavio::demo {

namespace {

constexpr int STALL_MS = 2000;
constexpr qsizetype NEST_DEPTH = 100'000;

/// Returns early, with false, when either end shuts the connection down.
bool waitFor(int socket, short events)
{
    pollfd watched{.fd = socket, .events = static_cast<short>(events | POLLRDHUP)};
    // With no events asked for, this waits out the two seconds unless the connection closes.
    // Comparing for equality makes a hang-up count as failure even if the socket is also writable.
    return poll(&watched, 1, STALL_MS) == 1 && watched.revents == events;
}

void sendRaw(int socket, QByteArrayView bytes)
{
    while (!bytes.isEmpty() && waitFor(socket, POLLOUT)) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0)
            return;
        // send() may take only part of the bytes, so the rest goes round again.
        bytes = bytes.sliced(sent);
    }
}

QByteArray headerBlock(unsigned status, qsizetype length)
{
    return QString("HTTP/1.1 %1 Faulty\r\nContent-Length: %2\r\n\r\n").arg(status).arg(length).toUtf8();
}

QByteArray garbled(QByteArray bytes, qsizetype changes)
{
    // Seeding with the size makes the damage repeatable: equal bytes are garbled equally.
    QRandomGenerator random(bytes.size());
    for (; changes > 0 && !bytes.isEmpty(); --changes)
        bytes[random.bounded(bytes.size())] = static_cast<char>(random.generate());
    return bytes;
}

} // namespace

FaultPlan faultOn(const QString& text, Fault fault)
{
    return [=](const Request& request) { return request.target.contains(text) ? fault : Fault::NONE; };
}

FaultPlan randomFaults(std::uint32_t seed, double share)
{
    return [random = QRandomGenerator(seed), share](const Request&) mutable {
        if (random.generateDouble() >= share)
            return Fault::NONE;
        // bounded() leaves out its upper limit, so the sum runs from 1 up to GARBAGE itself.
        return static_cast<Fault>(1 + random.bounded(static_cast<int>(Fault::GARBAGE)));
    };
}

std::optional<Reply> spoil(Reply reply, Fault fault, int socket)
{
    const qsizetype size = reply.body.size();
    switch (fault) {
    case Fault::NONE:
        return reply;
    case Fault::SERVER_ERROR:
        return Reply::statusPage(500);
    case Fault::STALL:
        waitFor(socket, 0);
        return reply;
    case Fault::GARBLE:
        // A body of 1000 bytes gets 6 changes, and a short one still gets 1.
        reply.body = garbled(reply.body, 1 + size / 200);
        return reply;
    case Fault::HALVE:
        reply.body.truncate(size / 2);
        return reply;
    case Fault::NEST:
        reply.body = QByteArray(NEST_DEPTH, '[') + QByteArray(NEST_DEPTH, ']');
        return reply;
    case Fault::DROP:
        break;
    case Fault::TRUNCATE:
        // An empty body still promises one byte, so the reply is cut short in any case.
        sendRaw(socket, headerBlock(reply.status, std::max<qsizetype>(size, 1)) + reply.body.left(size / 2));
        break;
    case Fault::OVERSIZE:
        sendRaw(socket, headerBlock(reply.status, 1 << 30) + QByteArray(4 << 20, 'x'));
        break;
    case Fault::GARBAGE:
        sendRaw(socket, garbled(QByteArray("\r\n").repeated(100 + size % 1000), 1000));
        break;
    }
    return std::nullopt;
}

} // namespace tavio::demo

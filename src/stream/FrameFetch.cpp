#include "stream/FrameFetch.h"

#include <algorithm>
#include <utility>

namespace tavio {

FrameFetch::FrameFetch(const Transport& transport, std::unique_ptr<HttpSocket> client)
    : _transport(transport)
    , _kept(std::move(client))
{
    listenTo(*_kept);
}

void FrameFetch::load(const QString& path)
{
    if (isInFlight())
        return;
    _path = path;
    _kept->load(path);
    if (_isInDoubt)
        watchSilenceIn(RESEND_SILENCE);
}

void FrameFetch::abandon()
{
    _silenceWatch.renew();
    _newest.reset();
    _kept->abandon();
}

/// Doubt that comes while a request is in flight looks at its silence so far. Trust leaves the request with
/// the sending that it keeps, whose idle limit comes first.
void FrameFetch::set_isInDoubt(bool isInDoubt)
{
    if (std::exchange(_isInDoubt, isInDoubt) == isInDoubt)
        return;
    if (!isInDoubt) {
        _silenceWatch.renew();
        _newest.reset();
    } else if (isInFlight()) {
        watchSilenceIn(0ms);
    }
}

void FrameFetch::set_isUrgent(bool isUrgent)
{
    _isUrgent = isUrgent;
    _kept->set_isUrgent(isUrgent);
    if (_newest)
        _newest->set_isUrgent(isUrgent);
}

void FrameFetch::listenTo(HttpSocket& sending)
{
    sending.onData = [this, &sending](const HttpSocketRequest& reply) { answer(sending, reply); };
    sending.onError = [this, &sending](const QString& text) { fail(sending, text); };
    sending.onSecurityError = sending.onError;
}

void FrameFetch::watchSilenceIn(std::chrono::milliseconds delay)
{
    _silenceWatch.renew();
    _transport.clock.after(_silenceWatch, delay, [this] { checkSilence(); });
}

/// Silence counts on both connections: a reply whose bytes keep coming is left to come, however slowly. A
/// sending that waits for a descriptor has not been heard by the server yet, so it is looked at again later.
void FrameFetch::checkSilence()
{
    if (!_isInDoubt || !isInFlight())
        return;
    const HttpSocket& latest = _newest ? *_newest : *_kept;
    Clock::TimePoint heard = _kept->get_lastProgress();
    if (_newest)
        heard = std::max(heard, _newest->get_lastProgress());
    const auto silence = _transport.clock.now() - heard;
    if (!latest.get_hasSent())
        watchSilenceIn(RESEND_SILENCE);
    else if (silence < RESEND_SILENCE)
        watchSilenceIn(std::chrono::ceil<std::chrono::milliseconds>(RESEND_SILENCE - silence));
    else
        sendAgain();
}

/// Replaces the newest sending, if there is one. The kept one goes on.
void FrameFetch::sendAgain()
{
    _newest = std::make_unique<HttpSocket>(_transport);
    _newest->set_isUrgent(_isUrgent);
    _newest->bind(_kept->get_host(), _kept->get_port());
    _newest->wsid = _kept->wsid;
    _newest->session = _kept->session;
    listenTo(*_newest);
    _newest->load(_path);
    watchSilenceIn(RESEND_SILENCE);
}

/// The connection that answered serves from now on.
void FrameFetch::answer(const HttpSocket& sending, const HttpSocketRequest& reply)
{
    if (&sending != _kept.get())
        std::swap(_kept, _newest);
    _newest.reset();
    _silenceWatch.renew();
    if (const auto callback = onReply)
        callback(reply);
}

/// A sending that fails leaves the other to answer, if there is one.
void FrameFetch::fail(const HttpSocket& sending, const QString& text)
{
    if (&sending == _newest.get()) {
        _newest.reset();
        return;
    }
    if (_newest) {
        _kept = std::move(_newest);
        return;
    }
    _silenceWatch.renew();
    if (const auto callback = onError)
        callback(text);
}

} // namespace tavio

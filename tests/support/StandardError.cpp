/*
 * Swaps the buffer of std::cerr and Qt's message handler for its own on construction, and puts
 * both back on destruction. Nested instances are linked through `current` and `_outer`, with Qt's
 * messages going to the innermost, so they must end in the reverse order of their making.
 */
#include "support/StandardError.h"

#include <QString>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <utility>

namespace tavio {

namespace {

StandardError* current = nullptr;
QtMessageHandler qtDefault = nullptr;
/// Qt's messages may come from the decoder's threads.
std::mutex qtMessages;

} // namespace

StandardError::StandardError()
    : _streamBefore(std::cerr.rdbuf(_text.rdbuf()))
{
    const std::lock_guard lock(qtMessages);
    _outer = std::exchange(current, this);
    _qtBefore = qInstallMessageHandler(&StandardError::takeQtMessage);
    // An inner instance gets takeQtMessage itself as the handler before it; forwarding to that
    // would lock qtMessages twice.
    if (!_outer)
        qtDefault = _qtBefore;
}

StandardError::~StandardError()
{
    const std::lock_guard lock(qtMessages);
    qInstallMessageHandler(_qtBefore);
    current = _outer;
    std::cerr.rdbuf(_streamBefore);
}

/// A fatal message still ends the run where everyone sees it.
void StandardError::takeQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const std::lock_guard lock(qtMessages);
    if (type != QtFatalMsg && current)
        current->_text << message.toStdString() << '\n';
    else if (qtDefault)
        qtDefault(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace tavio

#pragma once

#include <QtGlobal>

#include <sstream>
#include <string>

namespace tavio {

/// Takes what the app writes to standard error, and Qt's messages, for as long as it lives, so that a test
/// that provokes them on purpose keeps them out of the run's output, where a failure should stand out. Unlike
/// a capture of the file descriptor, it leaves a sanitizer's report on the terminal, and it may be nested.
/// Only for the event thread.
class StandardError {
public:
    StandardError();
    ~StandardError();
    StandardError(const StandardError&) = delete;
    StandardError& operator=(const StandardError&) = delete;

    /// What was written since it began, Qt's messages as lines of their own.
    std::string text() const { return _text.str(); }

private:
    static void takeQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::ostringstream _text;
    std::streambuf* _streamBefore;
    StandardError* _outer = nullptr;
    QtMessageHandler _qtBefore = nullptr;
};

} // namespace tavio

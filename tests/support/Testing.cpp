/*
 * Prints Qt values for GoogleTest by way of QDebug, and waits by turning the event loop until a
 * condition holds.
 */
#include "support/Testing.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>

#include <thread>

namespace {

void print(const auto& value, std::ostream* out)
{
    *out << QDebug::toString(value).toStdString();
}

} // namespace

// clang-format off
void PrintTo(const QString& text, std::ostream* out) { print(text, out); }
void PrintTo(const QByteArray& bytes, std::ostream* out) { print(bytes.left(1000), out); }
void PrintTo(const QPointF& point, std::ostream* out) { print(point, out); }
void PrintTo(const QRectF& rect, std::ostream* out) { print(rect, out); }
void PrintTo(const QSize& size, std::ostream* out) { print(size, out); }
void PrintTo(const QSizeF& size, std::ostream* out) { print(size, out); }
// clang-format on

namespace tavio {

bool waitUntil(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    // The limit is real time, whatever a ManualClock says, and a limit of zero gives false without
    // a look at the condition.
    for (const QDeadlineTimer deadline(limit); !deadline.hasExpired();) {
        processEvents();
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void processEvents()
{
    QCoreApplication::processEvents();
    // Outside a running event loop, processEvents leaves deferred deletions pending, so they have
    // to be sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace tavio

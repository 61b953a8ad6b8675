#pragma once

// What every test file needs: GoogleTest, readable Qt values in its messages, and a way to wait.

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(const QPointF& point, std::ostream* out);
void PrintTo(const QRectF& rect, std::ostream* out);
void PrintTo(const QSize& size, std::ostream* out);
void PrintTo(const QSizeF& size, std::ostream* out);

namespace tavio {

/// Runs the event loop until the condition holds. The limit only keeps a failing test from hanging.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition,
                             std::chrono::seconds limit = std::chrono::seconds(30));

/// Handles the events that are pending now, deferred deletions included.
void processEvents();

} // namespace tavio

#pragma once

#include <QByteArray>

#include <optional>

namespace tavio {

/// One encoded picture. Copies share its bytes.
///
/// Only archive pictures have times. They are milliseconds since 1970 as the server gave them, NaN where it
/// gave no number: make dates of them with `dateFromMilliseconds`.
struct CameraFrame {
    QByteArray data;
    std::optional<double> time;
    std::optional<double> exactTime;
    std::optional<double> requestedTime;
    std::optional<double> requestedExactTime;
};

/// The times of a frame as plain numbers, -1 for one that is absent.
struct CameraFrameHeaders {
    double time = -1;
    double exactTime = -1;
    double requestedTime = -1;
    double requestedExactTime = -1;
};

} // namespace tavio

#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

namespace tavio {

struct DemoCamera {
    static constexpr int PAN = 1;
    static constexpr int TILT = 2;
    static constexpr int ZOOM = 16;

    QString title;
    QString deviceId; ///< As the device tree gives it: a "+" or a percent escape comes back normalised.
    int capabilities = 0;

    /// Chooses the scene and its colour. Without one, the camera's place in its server's list does.
    int look = -1;

    /// The colour of the scene's ground, which fills much of each picture. Sixteen looks in a row differ.
    QColor color() const;
};

/// A run of the stock cameras. Servers that start at different numbers share no title and no device id.
std::vector<DemoCamera> demoCameras(int count = 8, int first = 0);

/// The title of the camera whose picture fills most of an image (a cell cut from the screen, say), judged by
/// colour. Empty if it shows none of them.
QString cameraShownIn(const QImage& image, const std::vector<DemoCamera>& cameras);

} // namespace tavio

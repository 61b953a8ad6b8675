#pragma once

#include "base/Date.h"
#include "demo_server/DemoCamera.h"
#include "demo_server/PtzHead.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <vector>

namespace tavio::demo {

/// The size that a request's `res` stands for. "Original", and any text that names no size, is 1280x720.
QSize pictureSize(const QString& resolution);

/// What a camera sees at a time, with its name and that time along the bottom edge.
QImage drawPicture(const DemoCamera& camera, QSize size, Date time, Aim aim = {});

QByteArray encodeJpeg(const QImage& picture, int quality = 85);

/// JPEGs of 1920x1080 with a sensor's noise, which weigh and decode like a real camera's. The same at every
/// call.
std::vector<QByteArray> readyMadePictures();

} // namespace tavio::demo

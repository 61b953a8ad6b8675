#include "demo_server/Pictures.h"

#include "demo_server/scenes/Scenes.h"

#include <QPainter>

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <span>

namespace tavio::demo {

namespace {

/// Puts the origin where the camera points, and makes the picture's height the unit.
void aimPainter(QPainter& painter, QSizeF size, Aim aim)
{
    const double scale = size.height() * std::pow(aim.zoom > 0 ? 4 : 1.3, aim.zoom);
    painter.translate(size.width() / 2, size.height() / 2);
    painter.scale(scale, scale);
    painter.translate(-0.6 * aim.pan, 0.3 * aim.tilt);
}

void drawCaption(QPainter& painter, QSize size, const QString& title, Date time)
{
    const int height = std::max(size.height() / 15, 12);
    const QRect strip(0, size.height() - height, size.width(), height);
    painter.fillRect(strip, QColor(10, 14, 22, 150));

    QFont font("Roboto");
    font.setPixelSize(height * 6 / 10);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect line = strip.adjusted(height / 2, 0, -height / 2, 0);
    const QString clock =
        formatDate(time, "%Y-%m-%d  %H:%M:%S.") + QString::number(toMilliseconds(time) % 1000 / 100);
    const QFontMetrics metrics = painter.fontMetrics();
    const int room = line.width() - metrics.horizontalAdvance(clock) - height;
    painter.drawText(line, Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(title, Qt::ElideRight, room));
    painter.drawText(line, Qt::AlignVCenter | Qt::AlignRight, clock);
}

void addNoise(QImage& picture, std::minstd_rand& random)
{
    constexpr int AMPLITUDE = 4;
    for (QRgb& pixel :
         std::span(reinterpret_cast<QRgb*>(picture.bits()), picture.sizeInBytes() / sizeof(QRgb))) {
        const int noise = static_cast<int>(random() % (2 * AMPLITUDE + 1)) - AMPLITUDE;
        const auto noisy = [noise](int value) { return std::clamp(value + noise, 0, 255); };
        pixel = qRgb(noisy(qRed(pixel)), noisy(qGreen(pixel)), noisy(qBlue(pixel)));
    }
}

} // namespace

QSize pictureSize(const QString& resolution)
{
    static const std::map<QString, QSize> SIZES{
        {"FullHD", {1920, 1080}}, {"4CIF", {704, 576}}, {"CIF", {352, 288}}, {"QCIF", {176, 144}}};
    const auto size = SIZES.find(resolution);
    return size == SIZES.end() ? QSize(1280, 720) : size->second;
}

QImage drawPicture(const DemoCamera& camera, QSize size, Date time, Aim aim)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(camera.color());

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    aimPainter(painter, size, aim);
    drawScene(painter, camera.look, camera.color(), time.time_since_epoch());
    painter.resetTransform();
    drawCaption(painter, size, camera.title, time);
    return picture;
}

QByteArray encodeJpeg(const QImage& picture, int quality)
{
    const std::unique_ptr<void, decltype(&tjDestroy)> encoder(tjInitCompress(), tjDestroy);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int result =
        tjCompress2(encoder.get(), picture.constBits(), picture.width(), picture.bytesPerLine(),
                    picture.height(), TJPF_BGRX, &buffer, &size, TJSAMP_420, quality, 0);
    const std::unique_ptr<unsigned char, decltype(&tjFree)> bytes(buffer, tjFree);
    return result == 0 ? QByteArray(reinterpret_cast<const char*>(bytes.get()), size) : QByteArray();
}

std::vector<QByteArray> readyMadePictures()
{
    constexpr int COUNT = 12;
    constexpr int QUALITY = 70;
    constexpr std::chrono::milliseconds INTERVAL(100);
    const DemoCamera camera = demoCameras(1).front();
    const Date start = LocalTime{2024, 2, 5, 14, 7, 9}.toDate();

    std::minstd_rand random;
    std::vector<QByteArray> pictures;
    for (int frame = 0; frame < COUNT; ++frame) {
        QImage picture = drawPicture(camera, pictureSize("FullHD"), start + frame * INTERVAL);
        addNoise(picture, random);
        pictures.push_back(encodeJpeg(picture, QUALITY));
    }
    return pictures;
}

} // namespace tavio::demo

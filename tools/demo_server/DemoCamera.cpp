/*
 * Supplies runs of stock cameras and tells, by colour alone, which camera's picture an image
 * shows. The table row that a look selects gives the ground colour, and cameraShownIn() counts
 * pixels near that same colour. Two cameras can therefore be told apart only while their colours
 * differ by more than the matching tolerance.
 */
#include "demo_server/DemoCamera.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tavio {

namespace {

struct StockCamera {
    const char* title;
    QRgb color;
    int capabilities;
};

constexpr int PTZ = DemoCamera::PAN | DemoCamera::TILT | DemoCamera::ZOOM;

// In the order of the scenes, twice over.
constexpr auto STOCK = std::to_array<StockCamera>({
    {"Parking Lot", 0x56637a, PTZ},
    {"Lobby", 0xdcc29a, DemoCamera::ZOOM},
    {"Main Gate", 0x74ab58, DemoCamera::PAN | DemoCamera::TILT},
    {"Warehouse", 0x7fa3a0, 0},
    {"Harbour", 0x2b83b5, PTZ},
    {"Tennis Court", 0xc9683f, DemoCamera::PAN | DemoCamera::ZOOM},
    {"Office", 0x80709f, 0},
    {"Station", 0xb39a58, PTZ},
    {"Visitor Parking", 0x6e5f5c, PTZ},
    {"Reception", 0xd6a3a0, 0},
    {"North Gate", 0x9db04a, DemoCamera::PAN | DemoCamera::TILT},
    {"Cold Store", 0x93b4d6, DemoCamera::ZOOM},
    {"East Quay", 0x1f9490, PTZ},
    {"Sports Club", 0x4663b0, 0},
    {"Control Room", 0x9c5468, DemoCamera::ZOOM},
    {"Platform 2", 0x4f8560, PTZ},
});

bool isNear(QRgb a, QRgb b)
{
    constexpr int TOLERANCE = 6;
    return std::abs(qRed(a) - qRed(b)) <= TOLERANCE && std::abs(qGreen(a) - qGreen(b)) <= TOLERANCE
           && std::abs(qBlue(a) - qBlue(b)) <= TOLERANCE;
}

} // namespace

QColor DemoCamera::color() const
{
    // Looks beyond the table wrap round: look 17 takes entry 1, the colour of the lobby.
    return STOCK[look % STOCK.size()].color;
}

std::vector<DemoCamera> demoCameras(int count, int first)
{
    std::vector<DemoCamera> cameras;
    for (int number = first; number < first + count; ++number) {
        const StockCamera& stock = STOCK[number % STOCK.size()];
        // Number 17 is entry 1 in round 1, so it becomes "Lobby (2)" with the device id
        // "demo-cam-18".
        const auto round = number / STOCK.size();
        cameras.push_back({.title = stock.title + (round == 0 ? QString() : QString(" (%1)").arg(round + 1)),
                           .deviceId = QString("demo-cam-%1").arg(number + 1),
                           .capabilities = stock.capabilities,
                           .look = number});
    }
    return cameras;
}

QString cameraShownIn(const QImage& image, const std::vector<DemoCamera>& cameras)
{
    constexpr int SIDE = 48;
    if (image.isNull())
        return {};

    // Every image is stretched to the same grid whatever its shape, so the threshold below holds
    // for any size.
    const QImage samples = image.scaled(SIDE, SIDE);
    QString title;
    // 2304 samples / 40 gives 57, so a camera needs at least 58 matches. On a tie the earlier
    // camera stays.
    int mostMatches = SIDE * SIDE / 40; // Fewer may be chance.
    for (const DemoCamera& camera : cameras) {
        const QRgb color = camera.color().rgb();
        int matches = 0;
        for (int sample = 0; sample < SIDE * SIDE; ++sample)
            matches += isNear(samples.pixel(sample % SIDE, sample / SIDE), color) ? 1 : 0;
        if (matches > mostMatches) {
            mostMatches = matches;
            title = camera.title;
        }
    }
    return title;
}

} // namespace tavio

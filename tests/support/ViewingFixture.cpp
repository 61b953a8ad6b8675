/*
 * Judges the camera screens from two sides: the cells as painted, and the requests that reached
 * the server. The waits go through hurryUntil, which moves the app's clock on by 100 ms before
 * each check, so a condition is asked many times and has to start afresh each time.
 */
#include "support/ViewingFixture.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace tavio {

ViewingFixture::ViewingFixture(DemoServerOptions options)
    : server(std::move(options))
{
}

bool ViewingFixture::hurryUntil(const std::function<bool()>& condition)
{
    return waitUntil([&] {
        device.clock.run(100ms);
        return condition();
    });
}

testing::AssertionResult ViewingFixture::comesToShow(const QStringList& titles)
{
    const std::vector<DemoCamera> stock = demoCameras(16);
    QStringList pictures;
    QStringList labels;
    const bool isShown = hurryUntil([&] {
        // Just the last look at the cells may remain, for the comparison as well as for the
        // message.
        pictures.clear();
        labels.clear();
        for (const CameraCell* cell : cellsShown()) {
            pictures += cameraShownIn(pictureOf(*cell), stock);
            labels += textsIn(*cell).join(" / ");
        }
        return pictures == titles && labels == titles;
    });
    return testing::AssertionResult(isShown) << "pictures: " << pictures.join(", ").toStdString()
                                             << "; texts: " << labels.join(", ").toStdString();
}

std::vector<CameraCell*> ViewingFixture::cellsShown() const
{
    if (screenName() == Screen::FULLSCREEN)
        return {&find<CameraCell>("fullscreenCell")};

    stage.get_root().layoutIfNeeded();
    std::vector<CameraCell*> cells;
    // Hidden children are skipped, so a position in the result need not be the child's index in
    // the grid. A visible child of another type throws std::bad_cast.
    for (Widget* child : find("cameraGrid").get_children()) {
        if (child->isVisible())
            cells.push_back(&dynamic_cast<CameraCell&>(*child));
    }
    return cells;
}

std::vector<int> ViewingFixture::outlinedCells() const
{
    std::vector<int> indexes;
    for (int index = 0; const CameraCell* cell : cellsShown()) {
        if (cell->findByName("blueBorder")->isVisible())
            indexes.push_back(index);
        ++index;
    }
    return indexes;
}

void ViewingFixture::tapCell(int index)
{
    hand.tap(cell(index));
    run(500ms);
}

void ViewingFixture::chooseLayout(const QString& row)
{
    tap("view_btn");
    tapText(row);
}

std::vector<demo::Request> ViewingFixture::pictureRequestsAfter(Date moment) const
{
    std::vector<demo::Request> requests = server.requests("-video-frame.dyn");
    // A request stamped with the very moment is dropped too. Text that is not a number reads as 0,
    // which drops it for any moment after the epoch.
    std::erase_if(requests, [moment](const demo::Request& request) {
        return request.variable("ts").toLongLong() <= toMilliseconds(moment);
    });
    return requests;
}

QStringList ViewingFixture::fetchedCameras(int count)
{
    constexpr int ROUNDS = 3;
    const Date now = device.clock.date();
    std::map<QString, int> tally;
    // The tally is rebuilt on each pass, since the list still holds the requests counted before. A
    // key is title and resolution, so one camera asked for at two resolutions counts twice towards
    // `count`.
    EXPECT_TRUE(hurryUntil([&] {
        tally.clear();
        for (const demo::Request& request : pictureRequestsAfter(now))
            ++tally[cameraOf(request).title + ' ' + request.variable("res")];
        return std::ranges::count_if(tally, [](const auto& entry) { return entry.second >= ROUNDS; })
               >= count;
    }));

    // Entries with fewer than ROUNDS requests are listed too, so a stray request shows up. The
    // order is that of the map's keys.
    QStringList fetched;
    for (const auto& [camera, requests] : tally)
        fetched += camera;
    return fetched;
}

const DemoCamera& ViewingFixture::cameraOf(const demo::Request& request) const
{
    for (const DemoCamera& camera : server.cameras()) {
        if (request.variable("device") == '{' + camera.deviceId + '}')
            return camera;
    }
    throw std::runtime_error("No camera is meant by " + request.target.toStdString());
}

} // namespace tavio

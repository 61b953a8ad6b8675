#pragma once

#include "support/AppFixture.h"

namespace tavio {

/// The whole app and a video server, with what it takes to judge the camera screens by eye and by wire.
class ViewingFixture : public AppFixture {
protected:
    /// The stock cameras in title order, as the first layout pages them.
    const QStringList FIRST_PAGE{"Harbour", "Lobby", "Main Gate", "Office", "Parking Lot", "Station"};
    const QStringList SECOND_PAGE{"Tennis Court", "Warehouse", "", "", "", ""};

    explicit ViewingFixture(DemoServerOptions options = {});

    /// As `runUntil`, in strides of several frames, which spares painting each of them.
    [[nodiscard]] bool hurryUntil(const std::function<bool()>& condition);

    /// Waits until the cells of the screen have these cameras' titles and pictures. "" is an empty cell.
    testing::AssertionResult comesToShow(const QStringList& titles);

    /// The cells in view, on either camera screen.
    std::vector<CameraCell*> cellsShown() const;

    /// Those that are outlined for the user to choose from.
    std::vector<int> outlinedCells() const;

    void tapCell(int index);
    void chooseLayout(const QString& row);

    /// The requests for pictures that the app has made since a moment of its clock.
    std::vector<demo::Request> pictureRequestsAfter(Date moment) const;

    /// Waits until that many cameras have been asked for a few more pictures. Gives all that was asked for
    /// meanwhile, as "title resolution", in order.
    QStringList fetchedCameras(int count);

    const DemoCamera& cameraOf(const demo::Request& request) const;

    DemoServer server;
};

} // namespace tavio

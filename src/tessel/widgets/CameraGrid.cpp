/*
 * Shows one page of a layout by placing a pool of cells in rows and columns and giving the first
 * of them the cameras bound from the layout's offset on. A new layout grows the pool, places the
 * cells and then binds them, while a new session only binds again. Cells left over from a larger
 * page are hidden, stopped and left without a camera. Archive playback and the 24-hour setting are
 * kept in fields, so that a cell made later starts out with them.
 */
#include "tessel/widgets/CameraGrid.h"

#include "broadcast/Session.h"
#include "tessel/skins/Palette.h"
#include "tessel/widgets/Paging.h"

#include <algorithm>

namespace tavio {

CameraGrid::CameraGrid(Stage& stage)
    : Widget(stage)
    , _gestures(*this, CameraCell::SWIPE_TIMEOUT)
{
    set_skin(std::make_shared<PlainFill>(palette::BLACK));
    onGesture.add(this, &CameraGrid::onSwipeHandler);
}

void CameraGrid::set_manager(Manager& manager)
{
    _manager = &manager;
    for (CameraCell* cell : _cells)
        cell->set_manager(manager);
}

void CameraGrid::set_session(const Session* session)
{
    _session = session;
    updateBindings();
}

void CameraGrid::setLayout(std::shared_ptr<ViewLayout> layout)
{
    _currentLayout = std::move(layout);
    // Called only to make the cells: page() takes its span from the front of _cells, which must
    // hold the whole page by then. A 3 by 2 layout asks for index 5.
    getCellAt(cellCount(*_currentLayout) - 1);
    updateLayout();
    updateBindings();
}

void CameraGrid::clearLayout()
{
    setLayout(std::make_shared<ViewLayout>(1, 1));
}

void CameraGrid::setOrientation(Orientation orientation)
{
    // Only the places of the cells change; each index keeps its camera, so nothing is bound again.
    _orientation = orientation;
    invalidateLayout();
}

void CameraGrid::setMode(CameraStreamMode mode)
{
    for (CameraCell* cell : page())
        cell->setMode(mode);
}

void CameraGrid::enablePlayback(bool isPlaying)
{
    // Kept for updateBindings, which starts or stops the cells of a later page by it.
    _isPlaying = isPlaying;
    for (CameraCell* cell : page()) {
        if (isPlaying)
            cell->start();
        else
            cell->stop();
    }
}

void CameraGrid::showBorders(bool requiresCamera)
{
    _showsBorders = true;
    _bordersRequireCamera = requiresCamera;
    updateBorders();
}

void CameraGrid::hideBorders()
{
    _showsBorders = false;
    updateBorders();
}

/// The page may turn while the user is choosing a cell.
void CameraGrid::updateBorders()
{
    for (CameraCell* cell : _cells) {
        if (_showsBorders && (!_bordersRequireCamera || cell->get_hasCamera()))
            cell->showBorder();
        else
            cell->hideBorder();
    }
}

void CameraGrid::setArchiveTime(Date date)
{
    for (CameraCell* cell : _cells)
        cell->setArchiveTime(date);
}

void CameraGrid::setArchiveExactTime(double milliseconds)
{
    for (CameraCell* cell : _cells)
        cell->setArchiveExactTime(milliseconds);
}

void CameraGrid::setArchivePlayback(bool isPlaying)
{
    _archivePlayback = isPlaying;
    for (CameraCell* cell : _cells)
        cell->setArchivePlayback(isPlaying);
}

void CameraGrid::setTime24(bool time24)
{
    _time24 = time24;
    for (CameraCell* cell : _cells)
        cell->setTime24(time24);
}

CameraCell& CameraGrid::getCellAt(int index)
{
    while (std::ssize(_cells) <= index)
        addCell();
    return *_cells[index];
}

void CameraGrid::addCell()
{
    // Taken before the cell joins the pool, so it is the cell's own position, and it stays right
    // because cells are only ever appended.
    const int index = static_cast<int>(_cells.size());
    auto& cell = add<CameraCell>(*this, "Default,Grid");
    cell.setTime24(_time24);
    cell.setArchivePlayback(_archivePlayback);
    if (_manager)
        cell.set_manager(*_manager);
    cell.onClick.add(this, [this, &cell, index] { onCellClick.dispatch(cell, index); });
    cell.onLongClick.add(this, [this, &cell, index] { onCellLongClick.dispatch(cell, index); });
    _cells.push_back(&cell);
}

std::span<CameraCell* const> CameraGrid::page() const
{
    return std::span(_cells).first(_currentLayout ? cellCount(*_currentLayout) : 0);
}

void CameraGrid::updateLayout()
{
    if (!_currentLayout)
        return;
    const bool isLandscape = _orientation == Orientation::LANDSCAPE;
    const int columns = isLandscape ? _currentLayout->width : _currentLayout->height;
    const int rows = isLandscape ? _currentLayout->height : _currentLayout->width;
    // There is one more padding than there are columns or rows, as the outer edges have theirs
    // too. At a width of 632 with 3 columns and a padding of 8, each cell gets (632 - 32) / 3 =
    // 200. A grid smaller than its paddings gives 0, not a negative size.
    const QSizeF size(std::max(0.0, (get_width() - cellPaddingX * (columns + 1)) / columns),
                      std::max(0.0, (get_height() - cellPaddingY * (rows + 1)) / rows));

    for (int i = 0; i < std::ssize(_cells); ++i) {
        const auto [row, column] = std::div(i, columns);
        const QPointF corner(cellPaddingX + (size.width() + cellPaddingX) * column,
                             cellPaddingY + (size.height() + cellPaddingY) * row);
        // With 3 columns and 2 rows, index 6 comes to row 2 and is hidden.
        _cells[i]->set_visible(row < rows);
        _cells[i]->setGeometry({corner, size});
    }
}

void CameraGrid::updateBindings()
{
    for (int i = 0; i < std::ssize(_cells); ++i) {
        const bool isOnPage = i < std::ssize(page());
        if (isOnPage && _isPlaying)
            _cells[i]->start();
        else
            _cells[i]->stop();
        _cells[i]->setCamera(isOnPage ? cameraAt(i) : nullptr);
    }
    // Has to follow the loop, since a border can depend on the camera just set.
    updateBorders();
}

std::shared_ptr<Camera> CameraGrid::cameraAt(int index) const
{
    const auto& bindings = _currentLayout->bindings;
    // Needs a layout, which holds for cells on the page. The last page may run past the bindings:
    // with an offset of 6 and 8 bindings, index 2 gives slot 8 and no camera.
    const std::size_t slot = static_cast<std::size_t>(_currentLayout->offset) + index;
    if (!_session || slot >= bindings.size() || !bindings[slot])
        return nullptr;
    return _session->get_devices().getDevice(bindings[slot]->deviceId);
}

/// A swipe over a cell is reported twice: by the cell's recogniser, and then by the grid's own.
void CameraGrid::onSwipeHandler(const Gesture& gesture)
{
    if (gesture.type != Gesture::Type::SWIPE)
        return;
    if (gesture.source != this) {
        _swipedCell = static_cast<int>(std::ranges::find(_cells, gesture.source) - _cells.begin());
        return;
    }
    // Cleared even when no page turn follows, so that a later swipe outside the cells does not
    // report this one.
    const std::optional<int> cell = std::exchange(_swipedCell, std::nullopt);
    if (const int direction = pagingDirection(gesture))
        onSwipe.dispatch(direction, cell);
}

} // namespace tavio

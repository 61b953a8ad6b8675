/*
 * Puts cameras into the slots of a layout and searches those slots. The binding methods work
 * through a Binder, which indexes all slots when it is made; the list methods use one Binder for
 * the whole list and so pay for that once. Its index holds only while nothing else changes the
 * slots. The searches run through findAfter or findBefore with a test that says which slots count.
 */
#include "broadcast/ViewLayout.h"

#include "broadcast/Camera.h"
#include "broadcast/Session.h"

#include <QHash>
#include <QMultiHash>

#include <algorithm>
#include <limits>

namespace tavio {

namespace {

using Slots = std::vector<std::optional<ViewBinding>>;

/// Changes slots through an index of their titles and ids, which makes each change a matter of constant time.
class Binder {
public:
    explicit Binder(Slots& slots)
        : _slots(slots)
    {
        for (std::size_t index = 0; index < slots.size(); ++index)
            enter(index);
    }

    bool has(const Camera& camera) const { return _slotCounts.value(camera.get_deviceId()) > 0; }

    void bindTo(std::size_t index, const Camera& camera)
    {
        // The camera leaves its old slot before it takes the new one. With A in 0 and B in 1,
        // binding A to 1 empties 0 and replaces B.
        clearTitle(camera.get_title());
        _slots.resize(std::max(_slots.size(), index + 1));
        clear(index);
        _slots[index] = ViewBinding{camera.get_title(), camera.get_deviceId(), camera.vms.title};
        enter(index);
    }

    void bind(const Camera& camera)
    {
        // Clearing comes first, so that the end can sink below the camera's own old slot: with A
        // and B in 0 and 1, binding B again gives 1, not 2.
        clearTitle(camera.get_title());
        while (_end > 0 && !_slots[_end - 1])
            --_end;
        bindTo(_end, camera);
    }

private:
    void enter(std::size_t index)
    {
        if (const auto& slot = _slots[index]) {
            _indexes.insert(slot->cameraTitle, index);
            ++_slotCounts[slot->deviceId];
            _end = std::max(_end, index + 1);
        }
    }

    void clear(std::size_t index)
    {
        if (auto& slot = _slots[index]) {
            --_slotCounts[slot->deviceId];
            slot.reset();
        }
    }

    void clearTitle(const QString& title)
    {
        for (const std::size_t index : _indexes.values(title)) {
            // clear leaves _indexes alone, so an entry may point to a slot that now holds another
            // title. Without the comparison that other camera would be wiped.
            if (const auto& slot = _slots[index]; slot && slot->cameraTitle == title)
                clear(index);
        }
        _indexes.remove(title);
    }

    Slots& _slots;
    QMultiHash<QString, std::size_t> _indexes; ///< By title; a slot may have been overwritten since.
    QHash<QString, int> _slotCounts;           ///< By device id.
    std::size_t _end = 0;                      ///< No slot from here on is in use.
};

int findAfter(const Slots& slots, int index, auto isWanted)
{
    for (qsizetype i = std::max<qsizetype>(index, -1) + 1; i < std::ssize(slots); ++i) {
        if (const auto& slot = slots[i]; slot && isWanted(*slot))
            return static_cast<int>(i);
    }
    return -1;
}

int findBefore(const Slots& slots, int index, auto isWanted)
{
    // An index past the end starts at the last slot, which getLastIndex relies on when it passes
    // the largest int.
    for (qsizetype i = std::min<qsizetype>(index, std::ssize(slots)) - 1; i >= 0; --i) {
        if (const auto& slot = slots[i]; slot && isWanted(*slot))
            return static_cast<int>(i);
    }
    return -1;
}

bool anySlot(const ViewBinding&)
{
    return true;
}

auto knownTo(const Session& session)
{
    // Holds the session by reference, so the test must not outlive the search it is made for.
    return [&session](const ViewBinding& slot) { return session.get_devices().hasDevice(slot.deviceId); };
}

} // namespace

ViewLayout::ViewLayout(int width, int height)
    : width(width)
    , height(height)
{
}

std::shared_ptr<ViewLayout> ViewLayout::clone() const
{
    return std::make_shared<ViewLayout>(*this);
}

void ViewLayout::bindTo(int index, const Camera& camera)
{
    // A negative index is ignored; converted to std::size_t it would become a huge one.
    if (index >= 0)
        Binder(bindings).bindTo(index, camera);
}

void ViewLayout::bind(const Camera& camera)
{
    Binder(bindings).bind(camera);
}

void ViewLayout::bindInOrder(Cameras cameras)
{
    // A title that comes twice keeps its later place: A, B, A leaves a hole, B, A.
    Binder binder(bindings);
    for (std::size_t index = 0; index < cameras.size(); ++index)
        binder.bindTo(index, *cameras[index]);
}

void ViewLayout::bindAll(Cameras cameras)
{
    Binder binder(bindings);
    for (const auto& camera : cameras)
        binder.bind(*camera);
}

void ViewLayout::bindMissing(Cameras cameras)
{
    Binder binder(bindings);
    for (const auto& camera : cameras) {
        if (!binder.has(*camera))
            binder.bind(*camera);
    }
}

int ViewLayout::getLastIndex() const
{
    return std::max(getPrevIndex(std::numeric_limits<int>::max()), 0);
}

bool ViewLayout::isPacked() const
{
    // The last slot itself needs no look. With no slot in use, or only slot 0, the range is empty
    // and the answer true.
    return std::all_of(bindings.begin(), bindings.begin() + getLastIndex(),
                       [](const auto& slot) { return slot.has_value(); });
}

int ViewLayout::getIndex(const Camera& camera) const
{
    return findAfter(bindings, -1, [&](const auto& slot) { return slot.deviceId == camera.get_deviceId(); });
}

int ViewLayout::getNextIndex(int index) const
{
    return findAfter(bindings, index, anySlot);
}

int ViewLayout::getPrevIndex(int index) const
{
    return findBefore(bindings, index, anySlot);
}

int ViewLayout::getNextIndexFromSession(int index, const Session& session) const
{
    return findAfter(bindings, index, knownTo(session));
}

int ViewLayout::getPrevIndexFromSession(int index, const Session& session) const
{
    return findBefore(bindings, index, knownTo(session));
}

} // namespace tavio

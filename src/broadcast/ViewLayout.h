#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tavio {

class Camera;
class Session;

/// Names a camera by its texts, so that a layout outlives the session that made it.
struct ViewBinding {
    QString cameraTitle;
    QString deviceId;
    QString serverTitle;

    ViewBinding clone() const { return *this; }
    bool operator==(const ViewBinding&) const = default;
};

/// A grid of cells over a list of camera slots: cell i shows the slot at `offset` + i.
///
/// Binding a camera empties every slot with the same title, whereas a camera is found by its device id. A
/// search that finds nothing gives -1.
class ViewLayout {
public:
    using Cameras = std::span<const std::shared_ptr<Camera>>;

    ViewLayout(int width, int height);

    std::shared_ptr<ViewLayout> clone() const;

    /// An index past the end leaves holes.
    void bindTo(int index, const Camera& camera);

    /// Binds right after the last slot in use.
    void bind(const Camera& camera);

    // For long lists: these take linear time, where a loop over the single calls takes quadratic time.

    /// `bindTo` 0, 1, 2 and so on.
    void bindInOrder(Cameras cameras);

    /// `bind` for each.
    void bindAll(Cameras cameras);

    /// `bind` for each that the layout does not have by the time of its turn.
    void bindMissing(Cameras cameras);

    /// The last slot in use; 0 when there is none.
    int getLastIndex() const;

    /// Whether no hole comes before the last slot in use.
    bool isPacked() const;

    bool has(const Camera& camera) const { return getIndex(camera) >= 0; }
    int getIndex(const Camera& camera) const;

    /// The nearest slot in use after, or before, an index.
    int getNextIndex(int index) const;
    int getPrevIndex(int index) const;

    /// The same among the slots whose camera the session knows.
    int getNextIndexFromSession(int index, const Session& session) const;
    int getPrevIndexFromSession(int index, const Session& session) const;

    int width;
    int height;
    int offset = 0;
    std::vector<std::optional<ViewBinding>> bindings;
};

} // namespace tavio

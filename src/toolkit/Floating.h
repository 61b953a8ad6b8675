#pragma once

#include "toolkit/Box.h"

namespace tavio {

/// A column that is built apart from the tree and then shown over everything in its render target.
class Floating : public VBox {
public:
    using VBox::VBox;

    /// Makes it the topmost child of the widget with that id. Throws when there is none.
    static Floating& showIn(const QString& renderTarget, std::unique_ptr<Floating> floating);
};

} // namespace tavio

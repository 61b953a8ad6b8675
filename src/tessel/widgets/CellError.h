#pragma once

#include "tessel/controls/DText.h"
#include "toolkit/Factory.h"

namespace tavio {

/// The red strip across a camera cell that says why no picture comes.
class CellError final : public VBox {
public:
    explicit CellError(Stage& stage);

    Field<DText> label{"label"};
};

} // namespace tavio

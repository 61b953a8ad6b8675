#pragma once

#include "broadcast/ServerInfo.h"
#include "tessel/screens/ServerScreenBase.h"

namespace tavio {

/// The form for one server. It knows nothing of the list: it answers with a new record, or with none.
class ServerScreen final : public ServerScreenBase {
public:
    explicit ServerScreen(Stage& stage);

private:
    void initialize() override;
    void fill(const ServerInfo& info);
    void onDone();
};

/// A plain decimal number from 0 to 65535, with or without blanks around it.
std::optional<int> parsePort(const QString& text);

} // namespace tavio

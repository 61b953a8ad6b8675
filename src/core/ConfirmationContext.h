#pragma once

#include "base/Signal.h"

#include <QString>

#include <optional>
#include <utility>

namespace tavio {

enum class ConfirmationResponse { CANCEL, OKAY, ALTERNATE };

/// One question to the user. The title and the message are shown as they stand.
struct ConfirmationContext {
    ConfirmationContext(QString title, QString message, std::optional<QString> alternate = std::nullopt)
        : title(std::move(title))
        , message(std::move(message))
        , alternate(std::move(alternate))
    {
    }

    QString title;
    QString message;

    /// The localisation key of a third button.
    std::optional<QString> alternate;

    Signal<ConfirmationResponse> onResponse;
};

} // namespace tavio

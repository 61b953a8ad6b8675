#pragma once

#include <QString>

#include <optional>

namespace tavio {

/// What the browser brings back from the Dropbox authorisation page when the user approves.
struct DropboxReturn {
    QString token;
    QString uid;

    /// None for any other address, and for a refusal.
    static std::optional<DropboxReturn> parse(const QString& url);

    bool operator==(const DropboxReturn&) const = default;
};

} // namespace tavio

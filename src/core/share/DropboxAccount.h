/*
 * Holds what one authorisation has gathered so far, field by field as its steps succeed, and the
 * snapshots that wait for its end.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace tavio {

/// A snapshot that waits for the user to authorise the app.
struct PendingUpload {
    QString name;
    QByteArray bytes;

    bool operator==(const PendingUpload&) const = default;
};

struct DropboxAccount {
    std::optional<QString> uid;
    std::optional<QString> requestKey;
    std::optional<QString> requestSecret;
    std::optional<QString> accessKey;
    std::optional<QString> accessSecret;
    std::optional<QString> name;
    std::optional<QString> email;

    /// Oldest first.
    std::vector<PendingUpload> pending;

    void queue(PendingUpload upload) { pending.push_back(std::move(upload)); }
    // Half a pair is not enough. The uid, name and email do not count, so this turns true before
    // the account info arrives.
    bool isAuthorized() const { return accessKey && accessSecret; }

    bool operator==(const DropboxAccount&) const = default;
};

} // namespace tavio

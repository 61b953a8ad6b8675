#pragma once

#include "platform/DropboxService.h"
#include "support/FakeDesktop.h"

#include <deque>
#include <functional>
#include <vector>

namespace tavio {

/// A Dropbox that answers when a test says so. It hands out the request tokens "request-1", "request-2" and
/// so on, trades one for the access token "access-key", and serves only a client that holds that.
class FakeDropbox final : public DropboxService {
public:
    std::unique_ptr<DropboxClient> createClient(std::optional<OAuthToken> requestToken,
                                                std::optional<OAuthToken> accessToken) override;

    /// Answers the oldest request that waits.
    void answerNext(bool succeeds = true);

    /// Lets every request succeed, also those that follow from the answers.
    void answerAll();

    std::size_t waitingCount() const { return _waiting.size(); }

    /// Each under "folder/name", in the order in which the uploads started.
    std::vector<NamedFile> uploads;

private:
    class Client;

    std::deque<std::function<void(bool)>> _waiting;
    int _tokenCount = 0;
};

} // namespace tavio

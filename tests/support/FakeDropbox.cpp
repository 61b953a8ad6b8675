/*
 * Plays both ends of the Dropbox login and upload in memory. A call on a client only puts an
 * answer in the service's queue, and the tokens change when the test has that answer run, in the
 * order of the calls. Clients keep a reference to the service, so it has to outlive them.
 */
#include "support/FakeDropbox.h"

#include <utility>

namespace tavio {

class FakeDropbox::Client final : public DropboxClient {
public:
    Client(FakeDropbox& service, std::optional<OAuthToken> request, std::optional<OAuthToken> access)
        : _service(service)
        , _tokens(std::make_shared<Tokens>(Tokens{std::move(request), std::move(access)}))
    {
    }

    void requestToken(Watch owner, TokenCompletion completion) override
    {
        // The number is taken at the call, so a request that later fails uses one up as well. Its
        // failure also clears a request token held from before.
        const OAuthToken token{"request-" + QString::number(++_service._tokenCount), "request-secret"};
        wait(owner, [tokens = _tokens, token, completion](bool succeeds) {
            completion(tokens->request = succeeds ? std::optional(token) : std::nullopt);
        });
    }

    QString authorizationUrl() const override
    {
        // Throws while there is no request token.
        return "https://dropbox.test/authorize?oauth_token=" + _tokens->request.value().key;
    }

    void accessToken(Watch owner, TokenCompletion completion) override
    {
        wait(owner, [tokens = _tokens, completion](bool succeeds) {
            // The trade needs a request token with the right secret at the time of the answer.
            // When it fails, an access token from before stays.
            if (succeeds && tokens->request && tokens->request->secret == "request-secret")
                completion(tokens->access = accessGrant());
            else
                completion(std::nullopt);
        });
    }

    void accountInfo(Watch owner, AccountCompletion completion) override
    {
        // Whether the client is authorized is settled at the call, so a token granted while this
        // waits does not help it.
        wait(owner, [isKnown = isAuthorized(), completion](bool succeeds) {
            const DropboxAccountInfo info{"Ada Byron", "ada@example.org"};
            completion(succeeds && isKnown ? std::optional(info) : std::nullopt);
        });
    }

    void upload(const QString& folder, const QString& name, const QByteArray& bytes, Watch owner,
                UploadCompletion completion) override
    {
        // Noted at once, so uploads that are refused later are listed too.
        _service.uploads.push_back({folder + u'/' + name, bytes});
        wait(owner,
             [isKnown = isAuthorized(), completion](bool succeeds) { completion(succeeds && isKnown); });
    }

private:
    /// Shared with the requests, which outlive the client.
    struct Tokens {
        std::optional<OAuthToken> request;
        std::optional<OAuthToken> access;
    };

    static OAuthToken accessGrant() { return {"access-key", "access-secret"}; }
    bool isAuthorized() const { return _tokens->access == accessGrant(); }

    void wait(const Watch& owner, std::function<void(bool)> answer)
    {
        _service._waiting.emplace_back(tiedTo(owner, std::move(answer)));
    }

    FakeDropbox& _service;
    std::shared_ptr<Tokens> _tokens;
};

std::unique_ptr<DropboxClient> FakeDropbox::createClient(std::optional<OAuthToken> requestToken,
                                                         std::optional<OAuthToken> accessToken)
{
    return std::make_unique<Client>(*this, std::move(requestToken), std::move(accessToken));
}

void FakeDropbox::answerNext(bool succeeds)
{
    // Taken off the queue before it runs, because a completion may queue further requests. With
    // nothing waiting, `at` throws.
    const auto answer = std::move(_waiting.at(0));
    _waiting.pop_front();
    answer(succeeds);
}

void FakeDropbox::answerAll()
{
    // The queue is looked at anew after each answer, so a completion that kept asking again would
    // keep this from ending.
    while (!_waiting.empty())
        answerNext();
}

} // namespace tavio

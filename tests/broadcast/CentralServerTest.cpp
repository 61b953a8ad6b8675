/*
 * Drives the password calls of a CentralServer against a scripted network and checks the request
 * paths and the outcome texts. Both callbacks append to one list, which shows what was reported
 * and how often. The network answers when the test says so, which lets a cancellation or a
 * destruction fall between request and reply.
 */
#include "broadcast/CentralServer.h"

#include "broadcast/Encryption.h"
#include "support/ScriptedNetwork.h"
#include "support/Testing.h"

namespace tavio {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString TOKEN(64, u't');
const QString KEY = "000102030405060708090a0b0c0d0e0f";

class CentralServerTest : public testing::Test {
protected:
    CentralServerTest()
    {
        central->onSuccess = [this] { outcomes.append("done"); };
        central->onError = [this](const QString& text) { outcomes.append(text); };
    }

    ManualClock clock;
    ScriptedNetwork network{clock};
    RequestPool requests{network.transport()};
    std::unique_ptr<CentralServer> central = std::make_unique<CentralServer>(
        requests, std::make_shared<ServerInfo>("HQ", "main", 80, "jo", "secret"));
    QStringList outcomes;
};

// The ciphertexts come from `openssl enc -nopad` with a zero vector.
TEST_F(CentralServerTest, SendsNewPasswordsPaddedAndEncrypted)
{
    network.serve("/", httpReply(200));
    central->sendResetEmail("jo+cam@example.org");
    // The first 64 characters are the token and the rest is the key in hex. Sixteen bytes fill one
    // block exactly and gain no further one.
    central->resetPassword(TOKEN + KEY, "sixteen letters!");
    // The key here has 48 hex digits, 24 bytes, and the token needs escaping in the path.
    central->resetPassword("a&b " + TOKEN.sliced(4) + KEY + KEY.first(16), "short");
    // The ö takes two bytes in UTF-8, so 20 bytes are padded to 32, which gives 64 hex digits.
    central->changePassword("more than one blöck");

    EXPECT_THAT(
        network.paths(),
        ElementsAre(
            "/reset-password?email=jo%2Bcam%40example.org",
            "/reset-password?password=73bc266005ed3203cc8e3e7f0a559f44&token=" + TOKEN,
            "/reset-password?password=386870a3f11a14e9a3d32e88f689e740&token=a%26b%20" + TOKEN.sliced(4),
            "/change-password?password=31ab0612be14b60467bafdb28d8debd53ab3d7c3d1ebfaee5f4817b1748c4e90"));
    EXPECT_EQ(outcomes, QStringList(4, "done"));
}

TEST_F(CentralServerTest, SendsNothingWithAnUnusableResetKey)
{
    // In turn: no full token, no key, capitals in the key, an odd number of digits, and 17 bytes,
    // which is no key length.
    for (const QString& key :
         {QString("short"), TOKEN, TOKEN + KEY.toUpper(), TOKEN + KEY + "0", TOKEN + KEY + "00"})
        central->resetPassword(key, "new");
    EXPECT_EQ(outcomes, QStringList(5, "Incorrect token"));
    EXPECT_THAT(network.connections(), IsEmpty());
}

TEST_F(CentralServerTest, NamesEachFailure)
{
    central->sendResetEmail("jo@example.org");
    network.answer("/", httpReply(204));
    central->sendResetEmail("jo@example.org");
    network.connections().back().fail();
    central->changePassword("new");
    network.answer("/", httpReply(500));
    central->changePassword("new");
    // The challenge brings no outcome by itself: it is answered with a second request, and that
    // one's 401 is the failure.
    network.answer("/", httpReply(401, {}, {"WWW-Authenticate: Digest realm=R, nonce=n"}));
    network.answer("/", httpReply(401));

    EXPECT_THAT(outcomes, ElementsAre("Error sending e-mail", "Error contacting server",
                                      "Error contacting server", "Password reset failed"));
}

TEST_F(CentralServerTest, CallsNothingOnceCancelledOrGone)
{
    central->changePassword("new")->cancel();
    network.answer("/", httpReply(200));
    central->changePassword("new")->cancel();
    network.connections().back().fail();
    central->changePassword("new");
    central.reset();
    network.answer("/", httpReply(200));
    EXPECT_THAT(outcomes, IsEmpty());
}

TEST(Encryption, DecryptsWhatItEncryptedAndTakesWholeBlocksOnly)
{
    const Encryption encryption(QByteArray(32, 'k'));
    const QByteArray plain(32, 'p');
    EXPECT_EQ(encryption.decrypt(encryption.encrypt(plain).value()), plain);
    // Six bytes are no whole block, and nothing is padded here.
    EXPECT_EQ(encryption.encrypt("ragged"), std::nullopt);
    EXPECT_EQ(Encryption(encryption.key, "rot13").encrypt(plain), std::nullopt);
}

} // namespace
} // namespace tavio

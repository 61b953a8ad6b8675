#include "platform/SystemCredentials.h"

#include "support/Files.h"
#include "support/Testing.h"

#include <QFile>
#include <QTemporaryDir>

namespace tavio {
namespace {

TEST(SealingKeyTest, OpensThePublishedGcmVectorAndNothingThatWasChanged)
{
    // Test case 14 of the paper that defines GCM: key, nonce and 16 bytes of text, all zero.
    const SealingKey key = SealingKey::fromBytes(QByteArray(32, 0)).value();
    const QByteArray sealed =
        QByteArray(12, 0)
        + QByteArray::fromHex("cea7403d4d606b6e074ec5d3baf39d18 d0d1c8a799996bf0265b98b5d48ab919");
    EXPECT_EQ(key.open(sealed), QByteArray(16, 0));

    for (qsizetype i = 0; i < sealed.size(); ++i) {
        QByteArray changed = sealed;
        changed[i] = static_cast<char>(changed[i] ^ 1);
        EXPECT_EQ(key.open(changed), std::nullopt) << i;
        EXPECT_EQ(key.open(sealed.first(i)), std::nullopt) << i;
    }
    EXPECT_EQ(SealingKey::random()->open(sealed), std::nullopt);
    EXPECT_NE(key.seal("secret"), key.seal("secret"));
}

TEST(SystemCredentialsTest, SealsOnlyUnderAKeyThatReachedItsPrivateFile)
{
    const QTemporaryDir folder;
    const QString keyPath = folder.filePath("state/key");
    SystemCredentials credentials(std::nullopt, keyPath);

    putFile(folder.filePath("state"), "in the way");
    EXPECT_EQ(credentials.seal("secret"), std::nullopt);

    QFile::remove(folder.filePath("state"));
    const QByteArray sealed = credentials.seal("secret").value();
    EXPECT_EQ(SystemCredentials(std::nullopt, keyPath).open(sealed), "secret");
    EXPECT_FALSE(QFile::permissions(keyPath).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
}

} // namespace
} // namespace tavio

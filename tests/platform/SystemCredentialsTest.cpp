/*
 * Checks sealing with a key in memory, then the credentials that keep such a key in a file when
 * there is no keyring. A secret may be sealed only once its key is on disk, or nobody could open
 * it after a restart.
 */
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
    // The sealed form is the 12 bytes of the nonce, 16 of encrypted text and 16 of tag, 44 in all.
    // The loop below flips one bit in each byte and also cuts the text at each shorter length.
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
    // Equal secrets must not give equal bytes, which a nonce used twice under one key would
    // produce.
    EXPECT_NE(key.seal("secret").bytes.value(), key.seal("secret").bytes.value());
}

TEST(SystemCredentialsTest, SealsOnlyUnderAKeyThatReachedItsPrivateFileAndOtherwiseSaysWhy)
{
    const QTemporaryDir folder;
    const QString keyPath = folder.filePath("state/key");
    SystemCredentials credentials(std::nullopt, keyPath);
    const QString cause = "there is no keyring, and the key file cannot be written: " + keyPath + ": ";

    putFile(folder.filePath("state"), "in the way");
    EXPECT_EQ(credentials.seal("secret").failure, cause + "Not a directory");
    QFile::remove(folder.filePath("state"));
    Sealed sealed;
    {
        const NoFreeFiles limit;
        sealed = credentials.seal("secret");
    }
    EXPECT_EQ(sealed.bytes, std::nullopt);
    EXPECT_EQ(sealed.failure, cause + "Too many open files");
    EXPECT_FALSE(QFile::exists(keyPath));

    sealed = credentials.seal("secret");
    EXPECT_EQ(sealed.failure, "");
    // A second object opens the secret, so the key must have come from the file and not from the
    // first object's memory.
    EXPECT_EQ(SystemCredentials(std::nullopt, keyPath).open(sealed.bytes.value()), "secret");
    EXPECT_FALSE(QFile::permissions(keyPath).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
}

} // namespace
} // namespace tavio

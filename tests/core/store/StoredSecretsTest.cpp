/*
 * Runs the real file store and credentials in a temporary folder and checks that passwords and
 * Dropbox tokens outlast restarts, a locked keyring, damaged files and killed saves without lying
 * readable on disk. A scenario fills the manager, saves, loads the file again through run with the
 * keyring open or locked, and compares the servers or the account. The secrets used contain
 * "secret-", the text that the search through the folder looks for. The keyring's key stays the
 * same within a test, so opening it again unseals what was saved before.
 */
#include "core/store/StoredSecrets.h"

#include "platform/FileStore.h"
#include "platform/SystemCredentials.h"
#include "support/Files.h"
#include "support/ManagerFixture.h"

#include <QCborArray>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

namespace tavio {
namespace {

/// The real store and the real credentials, with a keyring that answers or does not.
class StoredSecretsTest : public ManagerFixture {
protected:
    enum class Keyring { OPEN, LOCKED };

    StoredSecretsTest() { run(Keyring::OPEN); }
    // The manager belongs to the base class and would outlive the store and credentials declared
    // here, so it has to be dropped before they are destroyed.
    ~StoredSecretsTest() override { manager.reset(); }

    bool run(Keyring keyring)
    {
        // The manager uses the store and credentials that the next lines replace, so it goes
        // first.
        manager.reset();
        store.emplace(path);
        credentials.emplace(keyring == Keyring::OPEN ? keyringKey : std::nullopt, keyPath);
        return restart({.store = &*store, .credentials = &*credentials});
    }

    /// These servers differ in nothing but name and password.
    void add(const QStringList& names)
    {
        for (const QString& name : names)
            manager->servers.add(name, "cam.local", 8080, "admin", "secret-" + name);
    }

    void addAccount() { manager->shares.dropbox.account = std::make_shared<DropboxAccount>(account); }

    QStringList logins() const
    {
        QStringList texts;
        for (const auto& server : manager->servers.infos)
            texts.append(server->name + u':' + server->password);
        return texts;
    }

    bool isAnySecretInTheClear() const
    {
        return std::ranges::any_of(filesBelow(folder.path()), [this](const QString& file) {
            return contentsOf(folder.filePath(file)).contains("secret-");
        });
    }

    const DropboxAccount account{"7",        "secret-1", "secret-2", "secret-3",
                                 "secret-4", "Ada",      "ada@b.c",  {{"a.png", "A"}, {"b.png", "B"}}};
    // Declared ahead of the two paths, whose initialisers use it.
    QTemporaryDir folder;
    QString path = folder.filePath("store");
    QString keyPath = folder.filePath("key");
    std::optional<SealingKey> keyringKey = SealingKey::random();
    std::optional<FileStore> store;
    std::optional<SystemCredentials> credentials;
};

TEST_F(StoredSecretsTest, SecretsComeBackButNeverLieInTheClear)
{
    add({"a", "é"});
    manager->servers.add("open", "cam.local");
    addAccount();
    manager->save();
    const QByteArray first = contentsOf(path);
    manager->save();
    // Saving an unchanged state again must give the same bytes, so secrets may not be sealed anew
    // with a different result each time.
    EXPECT_EQ(contentsOf(path), first);
    EXPECT_FALSE(isAnySecretInTheClear());

    run(Keyring::OPEN);
    EXPECT_EQ(logins(), (QStringList{"a:secret-a", "é:secret-é", "open:"}));
    EXPECT_EQ(*manager->shares.dropbox.account, account);
}

TEST_F(StoredSecretsTest, PlainSecretsOfAnOlderStoreMoveAtTheNextSave)
{
    QCborValue root;
    auto records = root["records"];
    records["setting_version"] = 0.0;
    // Here the password and the access key lie as plain text in the records themselves. Loading
    // accepts them, one save must seal them, and the second run shows that they can still be read.
    records["servers"]["infos"] = QCborArray{QCborMap{{"name", "a"}, {"password", "secret-a"}}};
    records["shares"]["dropbox"]["account"]["accessKey"] = "secret-key";
    putFile(path, root.toCbor());
    ASSERT_TRUE(run(Keyring::OPEN));
    manager->save();
    EXPECT_FALSE(isAnySecretInTheClear());

    run(Keyring::OPEN);
    EXPECT_EQ(logins(), QStringList{"a:secret-a"});
    EXPECT_EQ(manager->shares.dropbox.account->accessKey, "secret-key");
}

TEST_F(StoredSecretsTest, WhateverTheUserDoesWhileTheKeyringIsLockedEachSecretStaysWithItsServer)
{
    add({"erased", "moved", "renamed", "retyped"});
    addAccount();
    manager->save();

    run(Keyring::LOCKED);
    // The names load, but the secrets are sealed under the keyring's key and appear blank. A blank
    // that could not be read must not be saved as if the user had cleared it.
    EXPECT_EQ(logins(), (QStringList{"erased:", "moved:", "renamed:", "retyped:"}));
    EXPECT_FALSE(manager->shares.dropbox.account->isAuthorized());
    // From erased, moved, renamed, retyped the list becomes moved, edited, retyped, open by the
    // first save. After added joins and the swap, it is open, edited, retyped, moved, added, so
    // neither position nor name alone can tie an old secret to its server.
    auto& infos = manager->servers.infos;
    infos[2]->name = "edited";
    infos[2]->port = 81;
    infos[3]->password = "secret-new";
    manager->servers.remove(infos[0]);
    manager->servers.add("open", "cam.local");
    manager->save();
    add({"added"});
    std::swap(infos[0], infos[3]);
    manager->save();

    run(Keyring::LOCKED);
    // What was typed under the lock is readable again, since it was sealed with the key file; the
    // older secrets stay blank.
    EXPECT_EQ(logins(),
              (QStringList{"open:", "edited:", "retyped:secret-new", "moved:", "added:secret-added"}));
    // This save has to pass the unread secrets on untouched, as the open keyring shows next.
    manager->save();
    EXPECT_FALSE(isAnySecretInTheClear());

    const QStringList all{"open:", "edited:secret-renamed", "retyped:secret-new", "moved:secret-moved",
                          "added:secret-added"};
    run(Keyring::OPEN);
    EXPECT_EQ(logins(), all);
    EXPECT_EQ(*manager->shares.dropbox.account, account);

    // With the keyring back, one save takes everything from under the key file.
    manager->save();
    ASSERT_TRUE(QFile::remove(folder.filePath("key")));
    run(Keyring::OPEN);
    EXPECT_EQ(logins(), all);
}

TEST_F(StoredSecretsTest, WithNoKeyringAndNoKeyFileTheRestIsSavedAndTheCauseNamed)
{
    add({"same", "retyped"});
    manager->save();

    // A plain file stands where the key's folder would be, so the key file cannot be created. The
    // path has to change before run, which hands it to the credentials.
    keyPath = folder.filePath("blocked/key");
    putFile(folder.filePath("blocked"), "in the way");
    run(Keyring::LOCKED);
    manager->servers.at(1)->password = "secret-lost";
    add({"new"});
    manager->settings.ptz = false;
    testing::internal::CaptureStderr();
    manager->save();
    const QString cause = "there is no keyring, and the key file cannot be written: " + keyPath;
    // The two are the retyped password and that of the new server; the untouched ones are still
    // sealed from the earlier save.
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStderr()),
              "tavio: could not save 2 passwords or tokens: " + cause + ": Not a directory\n");
    EXPECT_FALSE(isAnySecretInTheClear());

    run(Keyring::OPEN);
    // The password that could not be sealed leaves the earlier one in force, and the new server
    // comes back without one. The ptz setting is saved all the same.
    EXPECT_EQ(logins(), (QStringList{"same:secret-same", "retyped:secret-retyped", "new:"}));
    EXPECT_FALSE(manager->settings.ptz);
}

TEST_F(StoredSecretsTest, AClearedPasswordAndAReplacedAccountDoNotComeBack)
{
    add({"a"});
    addAccount();
    manager->save();
    run(Keyring::OPEN);
    // With the keyring open a blank password is the user's choice, so the sealed one must go.
    manager->servers.at(0)->password.clear();
    manager->save();
    run(Keyring::LOCKED);
    // Replaces the account while its old tokens are still sealed and unread. They belong to the
    // former account and must not be joined to the new one, which has received no answer and so
    // equals an empty account.
    manager->shares.dropbox.authorize(nullptr);
    manager->save();

    run(Keyring::OPEN);
    EXPECT_EQ(logins(), QStringList{"a:"});
    EXPECT_EQ(*manager->shares.dropbox.account, DropboxAccount());
}

TEST_F(StoredSecretsTest, AnUnusableRecordShiftsNoPassword)
{
    add({"a", "b"});
    manager->save();
    QCborValue root = QCborValue::fromCbor(contentsOf(path));
    // Only the second record still loads. Matching passwords by their place among the loaded
    // records would give b the password of a.
    root["records"]["servers"]["infos"][0] = "rubbish";
    putFile(path, root.toCbor());

    const StandardError said;
    run(Keyring::OPEN);
    EXPECT_EQ(logins(), QStringList{"b:secret-b"});
    EXPECT_EQ(said.text(), PARTLY_READ);
}

TEST_F(StoredSecretsTest, AStoreThatLoadsOnlyInPartIsKeptAsItWasBesideTheNextOne)
{
    add({"a", "b", "c"});
    addAccount();
    manager->servers.at(0)->lastLayout = std::make_shared<ViewLayout>(2, 2);
    manager->save();
    const QByteArray whole = contentsOf(path);
    const auto flipped = [&](qsizetype position) {
        QByteArray bytes = whole;
        // Flips a single bit. The e of "servers" becomes an a, so the key reads "sarvers": the
        // file is still well-formed, but that part is no longer found.
        bytes[position] = static_cast<char>(bytes[position] ^ 4);
        return bytes;
    };
    const auto edited = [&](const std::function<void(QCborValue&)>& edit) {
        QCborValue root = QCborValue::fromCbor(whole);
        edit(root);
        return root.toCbor();
    };
    const QByteArray damaged[] = {
        flipped(whole.indexOf("servers") + 1),     // of the records
        flipped(whole.lastIndexOf("servers") + 1), // of the passwords
        flipped(whole.indexOf("credentials") + 1),
        edited([](QCborValue& root) { root["records"]["servers"]["infos"][1] = 7; }),
        edited([](QCborValue& root) { root["records"]["servers"]["infos"][0]["lastLayout"]["width"] = "2"; }),
    };
    for (const QByteArray& bytes : damaged) {
        putFile(path, bytes);
        const StandardError said;
        run(Keyring::OPEN);
        manager->save();
        EXPECT_EQ(contentsOf(path + ".kept-1"), bytes);
        EXPECT_EQ(said.text(), PARTLY_READ);
        // Frees the name, so that the next round's copy is again number 1.
        QFile::remove(path + ".kept-1");
    }

    putFile(path, whole);
    run(Keyring::OPEN);
    manager->settings.ptz = false;
    manager->save();
    // A store that loads whole leaves no copy beside it, even though its contents change, and the
    // open keyring needs no key file.
    EXPECT_EQ(filesBelow(folder.path()), QStringList{"store"});
}

TEST_F(StoredSecretsTest, AProcessKilledWhileSavingLeavesTheOldStateOrTheNew)
{
    add({"a", "b", "c"});
    manager->save();
    const QStringList forward = logins();
    const QStringList backward(forward.rbegin(), forward.rend());

    for (int round = 0; round < 60; ++round) {
        const QByteArray before = contentsOf(path);
        const pid_t parent = getpid();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The parent's id changes when the parent dies, so the child cannot run on alone.
            while (getppid() == parent) {
                std::ranges::reverse(manager->servers.infos);
                manager->save();
            }
            // Leaves without running destructors, which would remove the temporary folder that the
            // parent still uses.
            _exit(0);
        }
        // Waits until the child has saved at least once. The growing pause, from 0 to 59 * 53 =
        // 3127 microseconds, then lets the kill fall at different moments of a save.
        EXPECT_TRUE(waitUntil([&] { return contentsOf(path) != before; }));
        std::this_thread::sleep_for(round * 53us);
        kill(child, SIGKILL);
        // Once the child has been reaped, nothing else writes to the file while it is loaded.
        waitpid(child, nullptr, 0);

        run(Keyring::OPEN);
        // A file mixed from two saves would give neither order of the list.
        ASSERT_THAT(logins(), testing::AnyOf(forward, backward)) << round;
    }
}

TEST_F(StoredSecretsTest, NoDamageToTheFileStopsTheApp)
{
    add({"a", "b"});
    addAccount();
    const auto layout = std::make_shared<ViewLayout>(2, 2);
    // Fills optional parts such as a layout with an empty cell, the last server and the default
    // shares, so that damage reaches the code that loads them too.
    layout->bindings = {ViewBinding{"Gate", "g", "VMS"}, std::nullopt};
    manager->servers.goto_ = manager->servers.at(1);
    manager->servers.goto_->lastLayout = layout;
    manager->servers.goto_->addLayout("Saved", layout);
    manager->shares.defaultShares = {1, 0};
    manager->save();
    const QByteArray whole = contentsOf(path);

    // The fixed seed makes the damage the same in each run.
    std::mt19937 random(1);
    int readCount = 0;
    // Most damage is reported on standard error, which is not what this looks at.
    const StandardError said;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        QByteArray damaged = whole;
        damaged[i] = static_cast<char>(random());
        putFile(path, damaged);
        // The file store reads the damaged file, and what it returns goes into the device's own
        // store. The restart uses that one, so the save below does not touch the file.
        device.store.contents = FileStore(path).read();
        readCount += restart({.credentials = &*credentials});
        manager->save();
    }
    // At least one damaged copy must load and at least one must be refused; otherwise the loop
    // would have tried only one of the two paths.
    EXPECT_GT(readCount, 0);
    EXPECT_LT(readCount, whole.size());
}

} // namespace
} // namespace tavio

/*
 * Exercises a store that keeps records and credentials together in one CBOR file, using real files
 * in a temporary folder. The tests write through one FileStore and often read back through a fresh
 * one on the same path, so that the result comes from the disk and not from an object's memory.
 * After preserve(), or after a read that meets unreadable content, the next successful write puts
 * the former store aside as .kept-1, .kept-2 and so on. A full disk, a kill at the rename and
 * foreign files then show that the old content stays available.
 */
#include "platform/FileStore.h"

#include "support/Crash.h"
#include "support/Files.h"
#include "support/Testing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace tavio {
namespace {

class FileStoreTest : public testing::Test {
protected:
    static StoreContents contents(const QString& text)
    {
        return {{{"text", text}}, {{"sealed", text.toUtf8()}}};
    }

    struct stat status() const
    {
        struct stat result {};
        EXPECT_EQ(stat(qPrintable(path), &result), 0);
        return result;
    }

    // The order matters: path is made from folder, and store from path.
    QTemporaryDir folder;
    QString path = folder.filePath("store");
    FileStore store{path};
};

TEST_F(FileStoreTest, KeepsRecordsAndCredentialsInOnePrivateFile)
{
    // status() looks at the field, so the new path goes there rather than into a local. Its
    // folders do not exist yet, and the write has to make them.
    path = folder.filePath("new/folder/store");
    FileStore first(path);
    EXPECT_TRUE(first.read().records.isEmpty());
    EXPECT_FALSE(first.isPreserving()) << "A first run has nothing to keep";
    ASSERT_EQ(first.write(contents("a")), "");

    EXPECT_EQ(filesBelow(folder.path()), QStringList{"new/folder/store"});
    EXPECT_EQ(status().st_mode & ACCESSPERMS, 0600U);
    EXPECT_EQ(QCborValue::fromCbor(contentsOf(path)).toDiagnosticNotation(),
              R"({"records": {"text": "a"}, "credentials": {"sealed": h'61'}})");
    EXPECT_EQ(FileStore(path).read().records, contents("a").records);
    EXPECT_EQ(FileStore(path).read().credentials, contents("a").credentials);
}

TEST_F(FileStoreTest, LeavesTheDiskAloneWhenNothingChanged)
{
    ASSERT_EQ(store.write(contents("a")), "");
    // An inode number tells one file from another under the same name: it stays if the write left
    // the file alone, and differs if a new file took its place.
    const ino_t first = status().st_ino;
    ASSERT_EQ(store.write(contents("a")), "");
    EXPECT_EQ(status().st_ino, first);
    ASSERT_EQ(store.write(contents("b")), "");
    EXPECT_NE(status().st_ino, first);
}

TEST_F(FileStoreTest, AWriteThatFailsHalfWayChangesNothingAndIsTriedAgain)
{
    ASSERT_EQ(store.write(contents("old")), "");
    store.preserve();
    QString failure;
    {
        const FullDisk disk(20);
        failure = store.write(contents("new"));
    }
    EXPECT_TRUE(failure.startsWith(path + ": "));
    EXPECT_EQ(filesBelow(folder.path()), QStringList{"store"});
    EXPECT_EQ(FileStore(path).read().records, contents("old").records);

    // There is no second preserve() here: the request has to outlast the failed write, or .kept-1
    // would be absent below.
    ASSERT_EQ(store.write(contents("new")), "");
    EXPECT_EQ(FileStore(path).read().records, contents("new").records);
    EXPECT_EQ(FileStore(path + ".kept-1").read().records, contents("old").records);
}

TEST_F(FileStoreTest, ACrashWhileKeepingTheOldStoreLeavesItInPlace)
{
    for (const HardLinks hardLinks : {HardLinks::WORK, HardLinks::FAIL}) {
        ASSERT_EQ(store.write(contents("old")), "");
        const QByteArray old = contentsOf(path);
        store.preserve();
        EXPECT_TRUE(isKilledAtRenameOver(path, hardLinks, [this] { (void)store.write(contents("new")); }));

        EXPECT_EQ(contentsOf(path), old);
        EXPECT_EQ(contentsOf(path + ".kept-1"), old);
        EXPECT_EQ(FileStore(path).read().records, contents("old").records);
        // Frees the number 1, so that the next pass finds its copy under the same name.
        QFile::remove(path + ".kept-1");
    }
}

/// Say a store that a run as another user left behind, which this one can neither read nor link.
TEST_F(FileStoreTest, MovesAsideAStoreThatCanBeNeitherLinkedNorCopied)
{
    ASSERT_EQ(store.write(contents("old")), "");
    const QByteArray old = contentsOf(path);
    store.preserve();
    EXPECT_TRUE(isTrueAmongForeignFiles([this] { return store.write(contents("new")).isEmpty(); }));

    EXPECT_EQ(filesBelow(folder.path()), (QStringList{"store", "store.kept-1"}));
    EXPECT_EQ(contentsOf(path + ".kept-1"), old);
    EXPECT_EQ(FileStore(path).read().records, contents("new").records);
}

TEST_F(FileStoreTest, KeepsEveryUnreadableStoreBesideTheNewOne)
{
    // Ends right after the key, so whatever a case appends stands where the records should be.
    const QByteArray start = "\xA1\x67records";
    const QByteArray cases[] = {
        "plain text",
        start,                                                    // cut short
        start + "\x01",                                           // no map of records
        start + "\xA0\xA0",                                       // something after the end
        start + "\xA1\x01" + QByteArray(100'000, '\x81'),         // nested without end
        start + "\xA1\x01" + QByteArray(100'000, '\xC6'),         // tagged without end
        start + "\xA1\x01\x7A\x7F\xFF\xFF\xF0",                   // a text that claims 2 GB
        start + QByteArray("\xBA\x7F\x01\x01\x01").repeated(500), // maps that claim as much each
    };
    int count = 0;
    for (const QByteArray& bytes : cases) {
        putFile(path, bytes);
        EXPECT_TRUE(store.read().records.isEmpty()) << count;
        EXPECT_TRUE(store.isPreserving()) << count;
        EXPECT_EQ(contentsOf(path), bytes);
        ASSERT_EQ(store.write(contents("a")), "");
        // This write must replace the store without keeping it. Had it put "a" aside too, the
        // numbers of the next rounds and the file count at the end would be off.
        ASSERT_EQ(store.write(contents("b")), "");
        EXPECT_EQ(contentsOf(path + ".kept-" + QString::number(++count)), bytes);
    }
    // Eight cases leave .kept-1 to .kept-8 and the store itself, so nine files.
    EXPECT_EQ(filesBelow(folder.path()).size(), count + 1);

    // A folder in the store's place cannot be read as a file, and has to move aside as it is, to
    // .kept-9.
    ASSERT_TRUE(QFile::remove(path) && QDir(folder.path()).mkdir("store"));
    EXPECT_TRUE(store.read().records.isEmpty());
    ASSERT_EQ(store.write(contents("a")), "");
    EXPECT_TRUE(QFileInfo(path + ".kept-" + QString::number(++count)).isDir());
    EXPECT_EQ(FileStore(path).read().records, contents("a").records);
}

} // namespace
} // namespace tavio

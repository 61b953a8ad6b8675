/*
 * Loads the input as a store file, then checks that saving and loading again is stable.
 */
#include "core/Manager.h"
#include "fuzz/Fuzz.h"
#include "platform/FileStore.h"
#include "support/TestPlatform.h"

#include <QFile>
#include <QTemporaryDir>

namespace tavio {

void fuzz(const QByteArray& input)
{
    static TestPlatform device;
    const QTemporaryDir folder;
    QFile file(folder.filePath("store"));
    require(file.open(QFile::WriteOnly) && file.write(input) == input.size(), "the input reaches the disk");
    // Closing flushes QFile's buffer, so the store reads the full input.
    file.close();

    FileStore store(file.fileName());
    Manager manager(device.platform({.store = &store}));
    // Arbitrary bytes may fail to load, so only the second load must succeed.
    manager.load();
    manager.save();
    const QCborMap saved = store.read().records;

    require(manager.load(), "what was saved loads");
    manager.save();
    require(store.read().records == saved, "loading what was saved changes nothing");
}

} // namespace tavio

/*
 * Checks how a snapshot's name and bytes become a file, through three units that share one naming
 * rule. The cases call safeFileName directly, then through FolderGallery, which reports failure as
 * text and success as an empty string, and then through the system's save dialog. Files are
 * written below temporary folders, and the results are read back from disk rather than taken from
 * what the calls return.
 */
#include "platform/FileName.h"
#include "platform/FolderGallery.h"
#include "platform/SystemSaveDialog.h"
#include "support/Files.h"
#include "support/StandardError.h"
#include "support/Testing.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>

namespace tavio {
namespace {

TEST(FileNameTest, ReplacesWhatCouldLeaveTheFolder)
{
    // Separators and control characters turn into one underscore each, so a/../../b\c.png keeps
    // its inner dots but can no longer climb. A leading dot is replaced too, which turns .. into
    // _. and an empty name into a lone underscore. The explicit length of 11 bytes keeps the text
    // behind the embedded NUL in the input.
    const std::pair<QString, QString> cases[] = {
        {"Screenshot_Gate_2_2024-03-05_14-07-09.png", "Screenshot_Gate_2_2024-03-05_14-07-09.png"},
        {"Café_門.png", "Café_門.png"},
        {"a/../../b\\c.png", "a_.._.._b_c.png"},
        {QString::fromUtf8("a\0b\n\x7F\u0085.png", 11), "a_b___.png"},
        {QString("a/") + QChar(0xD800) + "/b", "a_\uFFFD_b"},
        {"..", "_."},
        {"", "_"},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(safeFileName(name), safe);
}

TEST(FileNameTest, ALongNameKeepsItsStartAndItsDate)
{
    // The letters take 1, 3 and 4 bytes in UTF-8, and the limit counts bytes. The fixed start and
    // end take 35 of the 240, which leaves room for at most 205 x, 68 門 or 51 😀. Removing the
    // letter must leave nothing else, so a character cut in half would show.
    for (const QString letter : {"x", "門", "😀"}) {
        const QString name = safeFileName("Screenshot_" + letter.repeated(5000) + "_2024-03-05_14-07-09.png");
        EXPECT_THAT(name.toUtf8().size(), testing::AllOf(testing::Gt(230), testing::Le(240)));
        EXPECT_EQ(QString(name).replace(letter, ""), "Screenshot_"
                                                     "_2024-03-05_14-07-09.png");
    }
}

TEST(FolderGalleryTest, StaysInItsFolderAndOverwritesNothing)
{
    const QTemporaryDir pictures;
    FolderGallery gallery(pictures.filePath("Tavio"));
    EXPECT_EQ(gallery.add("a.png", "first"), "");
    EXPECT_EQ(gallery.add("a.png", "second"), "");
    EXPECT_EQ(gallery.add("../b.png", "third"), "");

    // The listing starts at the parent of the gallery's folder, so a picture that had climbed out
    // through ../ would appear in it.
    EXPECT_EQ(filesBelow(pictures.path()), (QStringList{"Tavio/_._b.png", "Tavio/a.png", "Tavio/a_2.png"}));
    EXPECT_EQ(contentsOf(pictures.filePath("Tavio/a.png")), "first");
    EXPECT_EQ(contentsOf(pictures.filePath("Tavio/a_2.png")), "second");
}

TEST(FolderGalleryTest, AFailedWriteSaysWhyAndLeavesNoStump)
{
    const QTemporaryDir pictures;
    const QString failure = [&] {
        // The limit lives as long as the lambda, so it is gone before the folder is listed and
        // before putFile writes below.
        const FullDisk disk(3);
        return FolderGallery(pictures.path()).add("a.png", "picture");
    }();
    EXPECT_EQ(failure, pictures.filePath("a.png") + ": " + errorText(EFBIG));
    EXPECT_EQ(filesBelow(pictures.path()), QStringList());

    putFile(pictures.filePath("file"), "in the way");
    // A plain file stands first where the folder itself should be, then where its parent should
    // be. The message names the folder here, and not the picture as in the failed write above.
    for (const QString& folder : {pictures.filePath("file"), pictures.filePath("file/Tavio")})
        EXPECT_EQ(FolderGallery(folder).add("a.png", "picture"), folder + ": " + errorText(ENOTDIR));
}

TEST(SystemSaveDialogTest, ReturnsAtOnceAndWritesWhereTheUserChooses)
{
    const QTemporaryDir folder;
    SystemSaveDialog saveDialog;
    {
        // The dialog's layout gives its window a minimum size, which the offscreen platform of the tests
        // cannot pass on, and says so.
        const StandardError offscreenWarning;
        saveDialog.offer("../a.png", "picture");
    }

    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    // The proposed name is read before the directory changes and selected again afterwards, so the
    // file lands in the temporary folder under the name that the dialog had suggested.
    const QString proposed = QFileInfo(dialog->selectedFiles().at(0)).fileName();
    dialog->setDirectory(folder.path());
    dialog->selectFile(proposed);
    // QFileDialog makes accept protected, while it is public in QDialog. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_EQ(contentsOf(folder.filePath("_._a.png")), "picture");
}

} // namespace
} // namespace tavio
